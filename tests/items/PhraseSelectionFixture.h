/*
 * Builds the XML of a phrase selection item: a passage whose links carry phrase ids, and a list
 * that assigns each id to a group. Phrase makes one list entry and PhraseSelectionDocument joins
 * list, passage, counts, answer and layout. The link targets and the phrase ids must agree, so a
 * test that replaces one usually has to replace the other.
 */
#pragma once

#include <QByteArray>

namespace veldan::test {

// A phrase of a type 16 item.
inline QByteArray Phrase(const QByteArray& id, const QByteArray& groups) {
    // The group is passed as text, so "-1" can mark a distractor.
    return "<frase><id>" + id + "</id><grupo>" + groups + "</grupo></frase>";
}

// A type 16 item of one text whose four linked phrases f1, f2, f3 form group 0 and f4 is a
// distractor: cant_textos 1, cant_frases 3. Every part can be replaced.
inline QByteArray PhraseSelectionDocument(const QByteArray& respuestas = "<respuestas></respuestas>",
                                          const QByteArray& phrases = {}, const QByteArray& counts = {},
                                          const QByteArray& passage = {}) {
    // The f2 link sits inside a coloured span that starts one word earlier, and a line break falls
    // in the middle of the sentence.
    const QByteArray defaultPassage =
        "<p>El <a href=\"f1\">agua hierve</a> a cien grados; <span style=\"color:red\">el <a href=\"f2\">hielo</a></span> "
        "flota\r\n y <a href=\"f3\">el vapor sube</a>.&nbsp;<a href=\"f4\">Los peces nadan</a>.</p>";
    // Three entries are in group 0, which matches the default cant_frases of 3.
    const QByteArray defaultPhrases = Phrase("f1", "0") + Phrase("f2", "0") + Phrase("f3", "0") + Phrase("f4", "-1");
    // An empty argument selects the default, so an empty passage or phrase list can't be asked for
    // that way. `counts` replaces both count elements along with their indentation and line end.
    return "<?xml version=\"1.0\" encoding=\"Windows-1252\" ?>\r\n"
           "<datos>\r\n"
           "  <identificacion><id_reactivo>LEC-16</id_reactivo><tipo_reactivo>16</tipo_reactivo>"
           "<encabezado><![CDATA[Lectura]]></encabezado><calculadora>N</calculadora></identificacion>\r\n"
           "  <instrucciones><![CDATA[<p>Selecciona las tres frases sobre el agua.</p>]]></instrucciones>\r\n" +
           (counts.isEmpty() ? QByteArray("  <cant_textos>1</cant_textos><cant_frases>3</cant_frases>\r\n") : counts) +
           "  <textos><texto><id_texto>T7</id_texto><parrafo><![CDATA[" + (passage.isEmpty() ? defaultPassage : passage) +
           "]]></parrafo><frases>" + (phrases.isEmpty() ? defaultPhrases : phrases) + "</frases></texto></textos>\r\n"
           "  " + respuestas + "\r\n"
           "  <pantalla>\r\n"
           "    <ImgBack><imagen></imagen><x>0</x><y>0</y><w>800</w><h>600</h></ImgBack>\r\n"
           "    <pnlTexto><x>20</x><y>40</y><w>700</w><h>40</h><FontSize>11</FontSize><FontColor>$FFFFFF</FontColor></pnlTexto>\r\n"
           "    <pnlParrafo><x>20</x><y>100</y><w>600</w><h>300</h><FontName>Arial</FontName><FontSize>14</FontSize>"
           "<FontColor>$202020</FontColor><colorMarca>clYellow</colorMarca><FontcolorSeleccionado>$800000</FontcolorSeleccionado>"
           "</pnlParrafo>\r\n"
           "  </pantalla>\r\n"
           "</datos>\r\n";
}

}  // namespace veldan::test
