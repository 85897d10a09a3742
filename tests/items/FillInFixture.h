/*
 * Builds the XML of a fill-in item as raw Windows-1252 bytes, with two rows of question, key, kind
 * and tolerance that share one list of choices. FillInRows makes the row keys, and FillInDocument
 * sets them between the reading text and the list and adds a fixed layout. Arguments go in exactly
 * as given, so they must already be valid XML in that encoding.
 */
#pragma once

#include <QByteArray>

namespace veldan::test {

// A type 12 item: a reading text, row 1 typed (numeric key 3.5, tolerance 0.1), row 2 chosen from
// a list of three (right: "Monterrey"). `rows` replaces the row keys, `respuestas` the empty
// answer element, `listado` the list.
inline QByteArray FillInRows(const QByteArray& kind1, const QByteArray& key1, const QByteArray& error1,
                             const QByteArray& kind2, const QByteArray& key2, const QByteArray& error2 = {}) {
    // Error1 and Error2 are written even when the tolerance is empty, so a row without one has an
    // empty element, not a missing one.
    return "<Pregunta1>Litros por minuto</Pregunta1><Respuesta1>" + key1 + "</Respuesta1><tipo1>" + kind1 +
           "</tipo1><Error1>" + error1 + "</Error1>"
           "<Pregunta2>Ciudad con m\xE1s lluvia</Pregunta2><Respuesta2>" + key2 + "</Respuesta2><tipo2>" + kind2 +
           "</tipo2><Error2>" + error2 + "</Error2>";
}

// The default key of row 2 is escaped markup that an XML reader turns into <b>Monterrey</b>, the
// same text as the second list element holds in CDATA. Change both together, or the chosen row has
// no matching entry.
inline QByteArray FillInDocument(const QByteArray& rows = FillInRows("C", "3.5", "0.1", "S", "&lt;b&gt;Monterrey&lt;/b&gt;"),
                                 const QByteArray& respuestas = "<respuestas></respuestas>",
                                 const QByteArray& listado = "<elemento><texto><![CDATA[Saltillo]]></texto></elemento>"
                                                             "<elemento><texto><![CDATA[<b>Monterrey</b>]]></texto></elemento>"
                                                             "<elemento><texto><![CDATA[Torre\xF3n]]></texto></elemento>") {
    // The HTML stays in CDATA because &nbsp; is not an entity XML defines by itself. The blank
    // paragraphs stand in the middle of base and at the start of texto.
    return "<?xml version=\"1.0\" encoding=\"Windows-1252\" ?>\r\n"
           "<datos>\r\n"
           "  <identificacion><id_reactivo>LEC-12</id_reactivo><tipo_reactivo>12</tipo_reactivo>"
           "<encabezado><![CDATA[Lectura]]></encabezado><calculadora>N</calculadora></identificacion>\r\n"
           "  <base><![CDATA[<p>Un grifo gotea.</p><p>&nbsp;</p><p>Pierde agua.</p>]]></base>\r\n"
           "  <texto><![CDATA[<p>&nbsp;</p><p>Responde.</p>]]></texto>\r\n"
           "  " + rows + "\r\n"
           "  <listado>" + listado + "</listado>\r\n"
           "  " + respuestas + "\r\n"
           "  <pantalla>\r\n"
           "    <ImgBack><imagen></imagen><x>0</x><y>0</y><w>800</w><h>600</h></ImgBack>\r\n"
           "    <pnlBase><x>30</x><y>50</y><w>700</w><h>120</h><FontName>Arial</FontName><FontColor>$000000</FontColor>"
           "<FontSize>12</FontSize></pnlBase>\r\n"
           "    <pnlTexto><x>30</x><y>180</y><w>700</w><h>60</h><FontSize>11</FontSize></pnlTexto>\r\n"
           "    <pnlPregunta1><x>30</x><y>260</y><w>600</w><h>40</h><FontSize>11</FontSize><pregunta_w>250</pregunta_w>"
           "<CajaFontSize>12</CajaFontSize><CajaFontColor>$000080</CajaFontColor><CajaColor>$E0FFFF</CajaColor>"
           "<CajaColorBorde>$800000</CajaColorBorde></pnlPregunta1>\r\n"
           "    <pnlPregunta2><x>30</x><y>320</y><w>600</w><h>40</h><FontSize>11</FontSize><pregunta_w>250</pregunta_w>"
           "<CajaFontSize>12</CajaFontSize><CajaFontColor>$000080</CajaFontColor><CajaColor>$E0FFFF</CajaColor>"
           "<CajaColorBorde>$800000</CajaColorBorde></pnlPregunta2>\r\n"
           "  </pantalla>\r\n"
           "</datos>\r\n";
}

}  // namespace veldan::test
