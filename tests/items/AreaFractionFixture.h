/*
 * Builds the XML of a fraction item and of its stored answer as raw bytes by plain concatenation.
 * Area elements come from FractionArea, singly or as a strip from FractionStrip, and go as one
 * string into AreaFractionDocument; FractionAnswer yields a complete answer element that can be
 * passed there as `respuestas`. The functions share no state.
 */
#pragma once

#include <QByteArray>
#include <initializer_list>

namespace veldan::test {

// `poly` is a flat list x1,y1,x2,y2,... and `marked` is text, "1" or "0" in the strip below. Both
// are inserted unescaped, so a test can also pass malformed values.
inline QByteArray FractionArea(int id, const QByteArray& poly, const QByteArray& marked = "0") {
    return "<area><id>" + QByteArray::number(id) + "</id><poly>" + poly + "</poly><seleccionada>" + marked +
           "</seleccionada></area>";
}

// `count` squares of 40 by 40 in a row (area n from x = 40 * (n - 1)); the first `marked` start
// marked.
inline QByteArray FractionStrip(int count, int marked = 0) {
    QByteArray areas;
    for (int n = 1; n <= count; ++n) {
        // The right edge of one square is the left edge of the next, so the strip has no gaps: n =
        // 2 spans x 40 to 80.
        const int left = 40 * (n - 1);
        const int right = left + 40;
        // Corners run from top left through top right and bottom right to bottom left; n = 2 gives
        // "40,0,80,0,80,40,40,40". With `marked` = 2, areas 1 and 2 get "1" and later ones "0"; a
        // `marked` above `count` marks them all.
        areas += FractionArea(n,
                              QByteArray::number(left) + ",0," + QByteArray::number(right) + ",0," +
                                  QByteArray::number(right) + ",40," + QByteArray::number(left) + ",40",
                              n <= marked ? "1" : "0");
    }
    return areas;
}

// A type 19 item as the authoring tool writes it; `extra` goes into pnlImagen (colour keys).
inline QByteArray AreaFractionDocument(const QByteArray& tipo, const QByteArray& a, const QByteArray& b,
                                       const QByteArray& areas,
                                       const QByteArray& respuestas = "<respuestas></respuestas>",
                                       const QByteArray& imageKeys = "<ColorMouseSobre>clGray</ColorMouseSobre>"
                                                                     "<ColorMouseClick>$C0C0C0</ColorMouseClick>"
                                                                     "<ColorMarcada>clWhite</ColorMarcada>") {
    // Accented letters are single Windows-1252 bytes, matching the declared encoding; UTF-8 text
    // in an argument would break that match. The picture panel is 320 wide, which eight squares of
    // 40 fill exactly.
    return "<?xml version=\"1.0\" encoding=\"Windows-1252\" ?>\r\n"
           "<datos>\r\n"
           "  <identificacion><id_reactivo>MAT-19</id_reactivo><tipo_reactivo>19</tipo_reactivo>"
           "<encabezado><![CDATA[<b>Matem\xE1ticas</b>]]></encabezado><calculadora>N</calculadora></identificacion>\r\n"
           "  <base><![CDATA[<p>Marca la fracci\xF3n indicada.</p>]]></base>\r\n"
           "  <tipo>" + tipo + "</tipo>\r\n"
           "  <valor_a>" + a + "</valor_a>\r\n"
           "  <valor_b>" + b + "</valor_b>\r\n"
           "  <arch_imagen>tira.png</arch_imagen>\r\n"
           "  <areas>" + areas + "</areas>\r\n"
           "  " + respuestas + "\r\n"
           "  <pantalla>\r\n"
           "    <ImgBack><imagen>fondo.png</imagen><x>0</x><y>0</y><w>800</w><h>600</h></ImgBack>\r\n"
           "    <pnlTexto><x>20</x><y>40</y><w>560</w><h>40</h><FontColor>$FFFFFF</FontColor></pnlTexto>\r\n"
           "    <pnlImagen><x>40</x><y>120</y><w>320</w><h>40</h>" + imageKeys + "</pnlImagen>\r\n"
           "    <pnlRespuesta><x>420</x><y>120</y><w>200</w><h>70</h><FontName>Arial</FontName><FontSize>12</FontSize>"
           "<FontColor>$FFFFFF</FontColor><CajaFontName>Arial</CajaFontName><CajaFontSize>12</CajaFontSize>"
           "<CajaFontColor>$FFFFFF</CajaFontColor><CajaFontBold>1</CajaFontBold><CajaColorBorde>$A16903</CajaColorBorde>"
           "</pnlRespuesta>\r\n"
           "  </pantalla>\r\n"
           "</datos>\r\n";
}

inline QByteArray FractionAnswer(const QByteArray& a, const QByteArray& b, std::initializer_list<const char*> marks) {
    QByteArray answer = "<respuestas><Valor_A>" + a + "</Valor_A><Valor_B>" + b + "</Valor_B><seleccion>";
    // Each mark becomes a `seleccion` nested in an outer element of the same name; an empty list
    // leaves the outer one empty.
    for (const char* mark : marks) answer += QByteArray("<seleccion>") + mark + "</seleccion>";
    return answer + "</seleccion></respuestas>";
}

}  // namespace veldan::test
