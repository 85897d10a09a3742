/*
 * Builds XML items for formula entry (type 22) and for graphs with a formula (type 21). A test
 * first makes the definition keys with one of the key helpers, then passes them to the document
 * function of the same type, which puts them after the shared head and before the answer and the
 * layout. StoredValues makes an answer element that can take the place of the empty one. The
 * pieces are joined as plain bytes without escaping, so each argument must be well-formed where it
 * lands.
 */
#pragma once

#include <QByteArray>
#include <QList>

namespace veldan::test {

// Formula entry items (types 22 and 21) as the authoring tool writes them: Windows-1252 text,
// HTML in CDATA, an empty stored answer and no grade record yet. `keys` are the type's own
// definition keys; `respuestas` replaces the empty answer element.

inline QByteArray FormulaItemHead(int type) {
    // Leaves <datos> open; the caller must add the rest and close it. The type is written twice,
    // so 22 gives the id MAT-022 and tipo_reactivo 22.
    return "<?xml version=\"1.0\" encoding=\"Windows-1252\" ?>\r\n"
           "<datos>\r\n"
           "  <identificacion><id_reactivo>MAT-0" +
           QByteArray::number(type) + "</id_reactivo><tipo_reactivo>" + QByteArray::number(type) +
           "</tipo_reactivo><encabezado><![CDATA[<b>Matem\xE1ticas</b>]]></encabezado>"
           "<calculadora>N</calculadora></identificacion>\r\n";
}

// Takes its keys from ExpressionKeys or TableKeys. The type 21 helpers don't fit here: they spell
// the mode Tipo_respuesta with a capital, and XML names are case-sensitive.
inline QByteArray FormulaEntryDocument(const QByteArray& keys, const QByteArray& respuestas = "<respuestas></respuestas>") {
    // The layout is the same for the three modes. In pnlRespuesta2 the inner size, ancho 420 by
    // largo 90, fits within the panel's 600 by 110.
    return FormulaItemHead(22) +
           "  <base><![CDATA[<p>Simplifica la expresi\xF3n.</p><p>&nbsp;</p>]]></base>\r\n"
           "  <problema><![CDATA[<p>Escribe una expresi\xF3n equivalente.</p>]]></problema>\r\n"
           "  <id_orden>F22-1</id_orden>\r\n" +
           keys + "\r\n  " + respuestas +
           "\r\n"
           "  <pantalla>\r\n"
           "    <ImgBack><imagen>fondo.png</imagen><x>0</x><y>0</y><w>800</w><h>600</h></ImgBack>\r\n"
           "    <pnlTexto><x>40</x><y>50</y><w>700</w><h>60</h><FontName>Arial</FontName><FontColor>$FFFFFF</FontColor>"
           "<FontSize>12</FontSize></pnlTexto>\r\n"
           "    <pnlProblema><x>40</x><y>110</y><w>700</w><h>40</h><FontName>Arial</FontName>"
           "<FontColor>$FFFFFF</FontColor><FontSize>12</FontSize></pnlProblema>\r\n"
           "    <pnlEcuacion><x>40</x><y>160</y><w>400</w><h>80</h><FontName>Arial</FontName><FontColor>$000000</FontColor>"
           "<FontSize>18</FontSize><ColorFondo>$FFFFFF</ColorFondo></pnlEcuacion>\r\n"
           "    <pnlRespuesta1><x>40</x><y>320</y><w>500</w><h>30</h><FontName>Arial</FontName>"
           "<FontColor>$FFFFFF</FontColor><FontSize>11</FontSize><texto_respuesta>Ecuaci\xF3n :</texto_respuesta>"
           "<TextoColor>$00FFFF</TextoColor></pnlRespuesta1>\r\n"
           "    <pnlRespuesta2><x>40</x><y>370</y><w>600</w><h>110</h><FontName>Arial</FontName>"
           "<FontColor>$FFFFFF</FontColor><FontSize>16</FontSize><texto_respuesta>Visualizador :</texto_respuesta>"
           "<TextoColor>$00FFFF</TextoColor><ColorFondo>$292929</ColorFondo><ancho>420</ancho><largo>90</largo>"
           "<Muestra_botones>1</Muestra_botones></pnlRespuesta2>\r\n"
           "  </pantalla>\r\n"
           "</datos>\r\n";
}

// Type 22 mode 1 or 2 over `ecuacion`.
inline QByteArray ExpressionKeys(int mode, const QByteArray& ecuacion, const QByteArray& muestra = "S") {
    // CDATA lets the expression hold < or & unescaped, but it must not contain the sequence that
    // ends CDATA.
    return "  <tipo_respuesta>" + QByteArray::number(mode) + "</tipo_respuesta><ecuacion><![CDATA[" + ecuacion +
           "]]></ecuacion><muestra_ecuacion>" + muestra + "</muestra_ecuacion>";
}

// Type 22 mode 3 over a table of values.
inline QByteArray TableKeys(const QByteArray& xs, const QByteArray& fxs, const QByteArray& error = {}) {
    // A null error leaves the element out, while an empty but non-null one, such as
    // QByteArray(""), writes <error></error>. Tests can thus tell a missing tolerance from a blank
    // one.
    return "  <tipo_respuesta>3</tipo_respuesta><ecuacion></ecuacion><muestra_ecuacion>N</muestra_ecuacion>"
           "<valores_x>" + xs + "</valores_x><valores_fx>" + fxs + "</valores_fx>" +
           (error.isNull() ? QByteArray() : "<error>" + error + "</error>");
}

// Takes its keys from GraphChoiceKeys or FunctionEntryKeys. The two figure images are named in the
// document whichever is used.
inline QByteArray GraphFormulaDocument(const QByteArray& keys, const QByteArray& respuestas = "<respuestas></respuestas>") {
    // One layout serves both modes, so some panels overlap: pnlFigura3 covers part of pnlFigura1,
    // and pnlRespuesta4 starts at 420,190 just like pnlFigura2. The literal is split after \xE1
    // because the f that follows is a hex digit and would be read as part of the escape.
    return FormulaItemHead(21) +
           "  <base><![CDATA[<p>Observa las gr\xE1" "ficas.</p>]]></base>\r\n"
           "  <id_orden>F21-1</id_orden>\r\n"
           "  <figura1_imagen>grafica1.png</figura1_imagen><figura2_imagen>grafica2.png</figura2_imagen>\r\n" +
           keys + "\r\n  " + respuestas +
           "\r\n"
           "  <pantalla>\r\n"
           "    <ImgBack><imagen>fondo.png</imagen><x>0</x><y>0</y><w>800</w><h>600</h></ImgBack>\r\n"
           "    <pnlTexto><x>40</x><y>50</y><w>700</w><h>50</h><FontName>Arial</FontName><FontColor>$FFFFFF</FontColor>"
           "<FontSize>12</FontSize></pnlTexto>\r\n"
           "    <pnlEcuacion><x>40</x><y>100</y><w>300</w><h>60</h><FontName>Arial</FontName><FontColor>$000000</FontColor>"
           "<FontSize>16</FontSize><ColorFondo>$FFFFFF</ColorFondo></pnlEcuacion>\r\n"
           "    <pnlFigura1><x>40</x><y>190</y><w>300</w><h>220</h></pnlFigura1>\r\n"
           "    <pnlFigura2><x>420</x><y>190</y><w>300</w><h>220</h></pnlFigura2>\r\n"
           "    <pnlFigura3><x>40</x><y>110</y><w>340</w><h>260</h></pnlFigura3>\r\n"
           "    <pnlRespuesta1><x>40</x><y>430</y><w>400</w><h>30</h><FontName>Arial</FontName><FontColor>$FFFFFF</FontColor>"
           "<FontSize>11</FontSize><texto_respuesta>Punto :</texto_respuesta><TextoColor>$00FFFF</TextoColor></pnlRespuesta1>\r\n"
           "    <pnlRespuesta2><x>420</x><y>140</y><w>360</w><h>30</h><FontName>Arial</FontName>"
           "<FontColor>$FFFFFF</FontColor><FontSize>11</FontSize></pnlRespuesta2>\r\n"
           "    <pnlRespuesta3><x>40</x><y>470</y><w>400</w><h>30</h><FontName>Arial</FontName><FontColor>$FFFFFF</FontColor>"
           "<FontSize>11</FontSize><texto_respuesta>Gr\xE1" "fica :</texto_respuesta><TextoColor>$00FFFF</TextoColor>"
           "<ancho>120</ancho><ColorFondo>$FFFFFF</ColorFondo></pnlRespuesta3>\r\n"
           "    <pnlRespuesta4><x>420</x><y>190</y><w>360</w><h>110</h><FontName>Arial</FontName>"
           "<FontColor>$FFFFFF</FontColor><FontSize>16</FontSize><texto_respuesta>Visualizador :</texto_respuesta>"
           "<TextoColor>$00FFFF</TextoColor><ColorFondo>$292929</ColorFondo><ancho>240</ancho><largo>80</largo>"
           "</pnlRespuesta4>\r\n"
           "  </pantalla>\r\n"
           "</datos>\r\n";
}

// Type 21 graph choice and point.
inline QByteArray GraphChoiceKeys(const QByteArray& x = "2", const QByteArray& y = "3", int correct = 2) {
    // The default point lies on the curve: x = 2 gives 2^2 - 1 = 3. Changing only one coordinate
    // moves it off. COORD_X is padded with a space on each side and COORD_Y is not, so a reader
    // has to trim before it converts the number.
    return "  <Tipo_respuesta>1</Tipo_respuesta><Funcion>x^2-1</Funcion><COORD_X> " + x + " </COORD_X><COORD_Y>" + y +
           "</COORD_Y><Imagen_Correcta>" + QByteArray::number(correct) + "</Imagen_Correcta>";
}

// Type 21 function entry.
inline QByteArray FunctionEntryKeys(const QByteArray& function) {
    // The coordinates are present but empty, and Imagen_Correcta still holds 1. The function sits
    // in CDATA, so it may contain < or &.
    return "  <Tipo_respuesta>2</Tipo_respuesta><Funcion><![CDATA[" + function +
           "]]></Funcion><COORD_X></COORD_X><COORD_Y></COORD_Y><Imagen_Correcta>1</Imagen_Correcta>";
}

// Writes one valor for each entry, in list order, for use as the `respuestas` argument. An empty
// list still gives an empty Valores element, which differs from the default answer that has no
// Valores at all. Values are not escaped.
inline QByteArray StoredValues(const QList<QByteArray>& values) {
    QByteArray text = "<respuestas><Valores>";
    for (const QByteArray& value : values) text += "<valor>" + value + "</valor>";
    return text + "</Valores></respuestas>";
}

}  // namespace veldan::test
