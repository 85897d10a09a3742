/*
 * Produces the XML of a multiple-choice item as Windows-1252 bytes, with hooks for replacing or
 * extending parts of it. ChoiceOption builds single options, which a test joins and hands to
 * ChoiceDocument in place of the default four.
 */
#pragma once

#include <QByteArray>

namespace veldan::test {

// A type 1 item as the authoring tool writes it: Windows-1252 text, HTML in CDATA, a stored
// answer element that is still empty and no grade record yet. `options` replaces the four
// default options and `respuestas` the empty answer element; `pantallaExtra` is appended to the
// layout blocks.
inline QByteArray ChoiceDocument(const QByteArray& options = {}, const QByteArray& respuestas = "<respuestas></respuestas>",
                                 const QByteArray& pantallaExtra = {}, const QByteArray& topExtra = {}) {
    // Option 12, "cuatro", is the one marked correct, in line with the question of two plus two.
    // The ids start at 11, so an id cannot be mistaken for a position in the list.
    const QByteArray defaultOptions =
        "    <opcion><id>11</id><texto><![CDATA[<p>tres</p>]]></texto><correcta>0</correcta></opcion>\r\n"
        "    <opcion><id>12</id><texto><![CDATA[<p>cuatro</p>]]></texto><correcta>1</correcta></opcion>\r\n"
        "    <opcion><id>13</id><texto><![CDATA[<p>cinco</p>]]></texto><correcta>0</correcta></opcion>\r\n"
        "    <opcion><id>14</id><texto><![CDATA[<p>veintid\xF3s</p>]]></texto><correcta>0</correcta></opcion>\r\n";
    // `topExtra` lands between the question and the options, as a child of `datos`, while
    // `pantallaExtra` comes after the last layout block inside `pantalla`. Empty `options` bring
    // in the defaults, so a list with no options has to be passed as non-empty text, such as a
    // space. \xBF is split from "Cu" because C is a hex digit and would extend the escape.
    return "<?xml version=\"1.0\" encoding=\"Windows-1252\" ?>\r\n"
           "<datos>\r\n"
           "  <identificacion>\r\n"
           "    <id_reactivo>MAT-001</id_reactivo>\r\n"
           "    <tipo_reactivo>1</tipo_reactivo>\r\n"
           "    <encabezado><![CDATA[<b>Matem\xE1ticas</b> reactivo 1]]></encabezado>\r\n"
           "    <calculadora>N</calculadora>\r\n"
           "  </identificacion>\r\n"
           "  <pregunta><![CDATA[<p>\xBF" "Cu\xE1nto es dos m\xE1s dos?</p>]]></pregunta>\r\n" +
           topExtra +
           "  <opciones>\r\n" + (options.isEmpty() ? defaultOptions : options) +
           "  </opciones>\r\n"
           "  " + respuestas + "\r\n"
           "  <pantalla>\r\n"
           "    <ImgBack><imagen>fondo.png</imagen><x>0</x><y>0</y><w>800</w><h>600</h></ImgBack>\r\n"
           "    <pnlPregunta><x>40</x><y>60</y><w>700</w><h>80</h><FontName>Arial</FontName>"
           "<FontColor>$FFFFFF</FontColor><FontSize>14</FontSize><FontBold>1</FontBold></pnlPregunta>\r\n"
           "    <pnlOpciones><x>40</x><y>180</y><w>700</w><h>260</h><opimgW>30</opimgW><opimgH>30</opimgH>"
           "<opInc>44</opInc><opx>10</opx><TextoAncho>600</TextoAncho><MuestraLetras>1</MuestraLetras>"
           "<FontName>Arial</FontName><FontColor>$00FFFF</FontColor><FontSize>12</FontSize></pnlOpciones>\r\n" +
           pantallaExtra +
           "  </pantalla>\r\n"
           "</datos>\r\n";
}

// `text` may hold HTML since it goes into CDATA, but not "]]>". `correcta` is written unchecked;
// the defaults use "1" for the right option and "0" for the others, and several options may carry
// "1".
inline QByteArray ChoiceOption(const QByteArray& id, const QByteArray& text, const QByteArray& correcta) {
    return "<opcion><id>" + id + "</id><texto><![CDATA[" + text + "]]></texto><correcta>" + correcta +
           "</correcta></opcion>";
}

}  // namespace veldan::test
