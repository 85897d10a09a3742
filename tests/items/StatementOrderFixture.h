/*
 * Builds type 6 item documents in memory as raw Windows-1252 bytes. The document builder makes its
 * default list from the single-statement builder and joins the caller's answer, count and
 * statement fragments in as they come. Nothing is escaped or checked, so a test can pass a stored
 * answer or a deliberately wrong fragment.
 */
#pragma once

#include <QByteArray>

namespace veldan::test {

// One statement of a type 6 item.
inline QByteArray Statement(const QByteArray& id, const QByteArray& text, const QByteArray& version = "A") {
    // CDATA lets the text hold markup, but a "]]>" in it would end the section early.
    return "<texto><id_texto>" + id + "</id_texto><version>" + version + "</version><parrafo><![CDATA[<p>" + text +
           "</p>]]></parrafo></texto>";
}

// A type 6 item of five statements listed in the order of positions 3, 4, 5, 2, 1: placing the
// 5th, 4th, 1st, 2nd and 3rd in turn orders them right. `cantidad` and `textos` can be replaced.
inline QByteArray StatementOrderDocument(const QByteArray& respuestas = "<respuestas></respuestas>",
                                         const QByteArray& cantidad = "5", const QByteArray& textos = {}) {
    // Accented letters are single bytes (\xE9 is é) to match the encoding declared below; UTF-8
    // bytes would be read as two characters.
    const QByteArray five = Statement("3", "Despu\xE9s, el agua se calienta.") + Statement("4", "Luego hierve.") +
                            Statement("5", "Por \xFAltimo, se sirve el t\xE9.") + Statement("2", "Se pone al fuego.") +
                            Statement("1", "Primero se llena la tetera.");
    // The count is not derived from the statements: passing two statements alone still leaves 5 in
    // `cantidad`. Empty `textos` selects the default five.
    return "<?xml version=\"1.0\" encoding=\"Windows-1252\" ?>\r\n"
           "<datos>\r\n"
           "  <identificacion><id_reactivo>ORD-6</id_reactivo><tipo_reactivo>6</tipo_reactivo>"
           "<encabezado><![CDATA[Orden]]></encabezado><calculadora>N</calculadora></identificacion>\r\n"
           "  <instrucciones><![CDATA[<p>Ordena los enunciados.</p>]]></instrucciones>\r\n"
           "  <cantidad>" + cantidad + "</cantidad>\r\n"
           "  <textos>" + (textos.isEmpty() ? five : textos) + "</textos>\r\n"
           "  " + respuestas + "\r\n"
           "  <pantalla>\r\n"
           "    <ImgBack><imagen></imagen><x>0</x><y>0</y><w>800</w><h>600</h></ImgBack>\r\n"
           "    <pnlInst><x>20</x><y>40</y><w>700</w><h>40</h><FontSize>11</FontSize><FontColor>$FFFFFF</FontColor></pnlInst>\r\n"
           "    <pnlParrafos><x>20</x><y>90</y><w>360</w><h>400</h><colorFondo>$F0F0F0</colorFondo><FontName>Arial</FontName>"
           "<FontSize>11</FontSize><FontColor>$000000</FontColor><FontColorSel>$0000FF</FontColorSel>"
           "<FontColorApagado>$A0A0A0</FontColorApagado></pnlParrafos>\r\n"
           "    <pnlTexto><x>400</x><y>90</y><w>380</w><h>400</h><colorFondo>$FFFFFF</colorFondo><FontName>Arial</FontName>"
           "<FontSize>11</FontSize><FontColor>$400000</FontColor><FontColorSel>$008000</FontColorSel></pnlTexto>\r\n"
           "  </pantalla>\r\n"
           "</datos>\r\n";
}

}  // namespace veldan::test
