/*
 * Assembles the XML of an item in which words taken from texts belong to areas of a picture, plus
 * the matching stored answer. WordArea and WordToken make the single elements, the two Default
 * functions combine them into a consistent set, and AreaWordDocument wraps either that set or the
 * caller's replacements. Tokens refer to areas by id, so areas and texts have to be chosen
 * together.
 */
#pragma once

#include <QByteArray>

namespace veldan::test {

// The title is the fixed text "x", so areas are told apart by id and polygon alone.
inline QByteArray WordArea(const QByteArray& id, const QByteArray& poly, const QByteArray& distractor = "0") {
    return "<area><id>" + id + "</id><titulo>x</titulo><poly>" + poly + "</poly><distractor>" + distractor +
           "</distractor></area>";
}

// `id` has to equal an href in the paragraph, `area` an area id, and `textId` the text that holds
// the token. `word` sits in CDATA, so markup in it needs no escaping, but it must not contain the
// closing "]]>".
inline QByteArray WordToken(const QByteArray& id, const QByteArray& word, const QByteArray& area,
                            const QByteArray& textId = "1") {
    return "<token><id>" + id + "</id><id_texto>" + textId + "</id_texto><texto><![CDATA[" + word +
           "]]></texto><id_area>" + area + "</id_area></token>";
}

// The default item: a registration card (240 by 160) with four fields and a distractor field,
// and two texts whose tokens belong to them.
inline QByteArray DefaultWordAreas() {
    // The fields are kept apart by gaps: area 1 ends at x = 110 and area 2 starts at 120, so a
    // point at x = 115 lies in neither.
    return WordArea("1", "10,10,110,10,110,40,10,40") +         // Nombre
           WordArea("2", "120,10,230,10,230,40,120,40") +       // Apellido
           WordArea("3", "10,60,110,60,110,90,10,90") +         // Fecha
           WordArea("4", "120,60,230,60,230,90,120,90") +       // Ciudad
           WordArea("5", "10,110,230,110,230,150,10,150", "1");  // a distractor: Firma
}

inline QByteArray DefaultWordTexts() {
    // The literal is split after \xED because the following "a" is a hex digit and would be read
    // as part of the escape. T5 points to area 5, the distractor, while T3 and T4 pass "2" as they
    // belong to the second text, whose picture name is empty.
    return "<texto><parrafo><![CDATA[<p>Me llamo <a href=\"T1\">Luc\xED" "a</a> <a href=\"T2\">Ram\xEDrez</a> y tengo un perro "
           "que se llama <a href=\"T5\">Canela</a>.</p>]]></parrafo><arch_imagen>ficha.png</arch_imagen><tokens>" +
           WordToken("T1", "Luc\xED" "a", "1") + WordToken("T2", "Ram\xEDrez", "2") + WordToken("T5", "Canela", "5") +
           "</tokens></texto>"
           "<texto><parrafo><![CDATA[<p>Nac\xED el <a href=\"T3\">12 de mayo</a> en <a href=\"T4\">Puebla</a>.</p>]]>"
           "</parrafo><arch_imagen></arch_imagen><tokens>" +
           WordToken("T3", "12 de mayo", "3", "2") + WordToken("T4", "Puebla", "4", "2") + "</tokens></texto>";
}

// A type 18 item as the authoring tool writes it.
inline QByteArray AreaWordDocument(const QByteArray& areas = {}, const QByteArray& texts = {},
                                   const QByteArray& respuestas = "<respuestas></respuestas>",
                                   const QByteArray& colors = "<FontColorNormal>$8B4513</FontColorNormal>"
                                                              "<FontColorContestada>$008000</FontColorContestada>") {
    // Areas and texts fall back to their defaults separately: replacing just the areas keeps
    // tokens that refer to ids 1 to 5. An empty argument selects the default, so an item without
    // areas needs something non-empty, such as a space.
    return "<?xml version=\"1.0\" encoding=\"Windows-1252\" ?>\r\n"
           "<datos>\r\n"
           "  <identificacion><id_reactivo>ESP-18</id_reactivo><tipo_reactivo>18</tipo_reactivo>"
           "<encabezado><![CDATA[<b>Espa\xF1ol</b>]]></encabezado><calculadora>N</calculadora></identificacion>\r\n"
           "  <instrucciones><![CDATA[<p>Llena la ficha con los datos del texto.</p>]]></instrucciones>\r\n"
           "  <textos>" + (texts.isEmpty() ? DefaultWordTexts() : texts) + "</textos>\r\n"
           "  <areas>" + (areas.isEmpty() ? DefaultWordAreas() : areas) + "</areas>\r\n"
           "  " + respuestas + "\r\n"
           "  <pantalla>\r\n"
           "    <ImgBack><imagen>fondo.png</imagen><x>0</x><y>0</y><w>800</w><h>600</h></ImgBack>\r\n"
           "    <pnlTexto><x>20</x><y>40</y><w>560</w><h>30</h><FontColor>$FFFFFF</FontColor></pnlTexto>\r\n"
           "    <pnlParrafo><x>20</x><y>80</y><w>560</w><h>120</h><FontName>Arial</FontName><FontSize>12</FontSize>"
           "<FontColor>$000000</FontColor>" + colors + "</pnlParrafo>\r\n"
           "    <Elementos><FontName>Arial</FontName><FontSize>10</FontSize><FontColor>$FF0000</FontColor></Elementos>\r\n"
           "    <pnlImagen><x>40</x><y>220</y></pnlImagen>\r\n"
           "  </pantalla>\r\n"
           "</datos>\r\n";
}

inline QByteArray WordAnswer(std::initializer_list<const char*> entries) {
    QByteArray answer = "<respuestas><posiciones>";
    // Entries are copied as they stand, in list order; an empty list gives an empty `posiciones`.
    for (const char* entry : entries) answer += QByteArray("<posicion>") + entry + "</posicion>";
    return answer + "</posiciones></respuestas>";
}

}  // namespace veldan::test
