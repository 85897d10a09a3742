/*
 * Builds the XML of items answered with a single value: slope, range, sequence, figure volume and
 * chart reading. Each type's function writes its own definition and panels and hands them to
 * SingleValueDocument, which adds the identification, the background and the closing tags. The
 * default keys agree with the question text, so a test normally overrides just the part it is
 * about. StoredValues makes a filled answer element for the `respuestas` argument. Nothing is
 * escaped on the way.
 */
#pragma once

#include <QByteArray>

namespace veldan::test {

// Item documents of the single-value types as the authoring tool writes them: Windows-1252 text,
// HTML in CDATA, an empty answer element and no grade record yet. `keys` replaces the type's
// answer keys, `respuestas` the empty answer element; `extra` is added to the top-level keys.

inline QByteArray SingleValueDocument(int type, const QByteArray& definition, const QByteArray& respuestas,
                                      const QByteArray& pantalla) {
    // `definition` and `pantalla` go in as whole blocks and must bring their own indentation and
    // line ends, while `respuestas` gets them here. The background panel is already written, so
    // `pantalla` should hold only the other panels. Type 10 gives the id NUM-010.
    return "<?xml version=\"1.0\" encoding=\"Windows-1252\" ?>\r\n"
           "<datos>\r\n"
           "  <identificacion>\r\n"
           "    <id_reactivo>NUM-0" + QByteArray::number(type) + "</id_reactivo>\r\n"
           "    <tipo_reactivo>" + QByteArray::number(type) + "</tipo_reactivo>\r\n"
           "    <encabezado><![CDATA[<b>Matem\xE1ticas</b>]]></encabezado>\r\n"
           "    <calculadora>N</calculadora>\r\n"
           "  </identificacion>\r\n" +
           definition +
           "  " + respuestas + "\r\n"
           "  <pantalla>\r\n"
           "    <ImgBack><imagen>fondo.png</imagen><x>0</x><y>0</y><w>800</w><h>600</h></ImgBack>\r\n" +
           pantalla +
           "  </pantalla>\r\n"
           "</datos>\r\n";
}

// Writes the values in the order given, so {"0.67"} becomes one valor inside Valores. An empty
// list leaves Valores empty, which is not the same as the default answer without it. A value
// holding < or & must be passed already escaped.
inline QByteArray StoredValues(std::initializer_list<const char*> values) {
    QByteArray xml = "<respuestas><Valores>";
    for (const char* value : values) xml += QByteArray("<valor>") + value + "</valor>";
    return xml + "</Valores></respuestas>";
}

// Type 10: points (1, 2) and (4, 4), slope 0.67.
inline QByteArray SlopeDocument(const QByteArray& keys = "<rango_error>0</rango_error><X1>1</X1><Y1>2</Y1><X2>4</X2><Y2>4</Y2>",
                                const QByteArray& respuestas = "<respuestas></respuestas>") {
    // The slope itself is not in the document and has to be worked out from the points: (4 - 2) /
    // (4 - 1) = 0.666..., or 0.67 to two decimals. `keys` replaces the tolerance and the four
    // coordinates together, so an override has to repeat those it wants to keep. Equal X1 and X2
    // would describe a vertical line, which has no slope.
    return SingleValueDocument(10,
        "  <base><![CDATA[<p>&nbsp;</p><p>Calcula la pendiente de la recta que pasa por los puntos.</p>]]></base>\r\n"
        "  " + keys + "\r\n"
        "  <arch_imagen>cuadricula.png</arch_imagen>\r\n",
        respuestas,
        "    <pnlTexto><x>30</x><y>50</y><w>560</w><h>60</h><FontName>Arial</FontName><FontColor>$FFFFFF</FontColor>"
        "<FontSize>12</FontSize></pnlTexto>\r\n"
        "    <pnlReferencia><x>30</x><y>120</y><w>330</w><h>330</h></pnlReferencia>\r\n"
        "    <pnlRespuesta><x>380</x><y>260</y><w>220</w><h>30</h><FontName>Arial</FontName>"
        "<FontColor>$FFFFFF</FontColor><FontSize>10</FontSize><FontBold>1</FontBold></pnlRespuesta>\r\n");
}

// Type 11: a range of 2.5 to 3.5 metres.
inline QByteArray RangeDocument(const QByteArray& keys = "<RMin>2.5</RMin><RMax>3.5</RMax><Decimales>2</Decimales>",
                                const QByteArray& respuestas = "<respuestas></respuestas>") {
    // The texts refer to the variables as #A, #B and #D; with the values filled in, the base
    // speaks of a ladder of 12 m in 4 flights. 12 / 4 = 3 is the middle of the range 2.5 to 3.5.
    // Variable_C is present but empty. The variables are fixed here, so only the limits and
    // decimals change through `keys`.
    return SingleValueDocument(11,
        "  <Variable_A>12</Variable_A><Variable_B>4</Variable_B><Variable_C></Variable_C><Variable_D>m</Variable_D>\r\n"
        "  <Respuesta><![CDATA[<p>&nbsp;</p>Altura (#D):]]></Respuesta>\r\n"
        "  " + keys + "\r\n"
        "  <Base><![CDATA[<p>&nbsp;</p><p>Una escalera de #A #D forma #B tramos.</p>]]></Base>\r\n"
        "  <Pregunta><![CDATA[<p>\xBFQu\xE9 altura alcanza cada tramo?</p>]]></Pregunta>\r\n"
        "  <arch_imagen>escalera.png</arch_imagen>\r\n",
        respuestas,
        "    <pnlTexto><x>30</x><y>50</y><w>560</w><h>60</h><FontName>Arial</FontName><FontColor>$FFFFFF</FontColor>"
        "<FontSize>12</FontSize></pnlTexto>\r\n"
        "    <pnlPregunta><x>30</x><y>120</y><w>560</w><h>40</h><FontName>Arial</FontName>"
        "<FontColor>$FFFFFF</FontColor><FontSize>12</FontSize></pnlPregunta>\r\n"
        "    <pnlReferencia><x>30</x><y>170</y><w>200</w><h>150</h></pnlReferencia>\r\n"
        "    <pnlRespuesta><x>250</x><y>400</y><w>300</w><h>30</h><FontName>Arial</FontName>"
        "<FontColor>$00FFFF</FontColor><FontSize>11</FontSize><AnchoLetrero>120</AnchoLetrero></pnlRespuesta>\r\n");
}

// Type 13: the sequence 2, 4, 6, ?, 10.
inline QByteArray SequenceDocument(const QByteArray& valor = "8", const QByteArray& respuestas = "<respuestas></respuestas>",
                                   const QByteArray& leyenda = "Respuesta :") {
    // The terms rise by 2, so the gap between 6 and 10 is 8, the default `valor`. `leyenda` does
    // not go into the definition but into the answer panel of the layout, outside CDATA, so markup
    // in it must be escaped. That panel gives a position but no w or h, unlike the answer panels
    // of the other types.
    return SingleValueDocument(13,
        "  <base><![CDATA[<p>Observa la sucesi\xF3n.</p>]]></base>\r\n"
        "  <problema><![CDATA[<p>&nbsp;</p><p>\xBFQu\xE9 t\xE9rmino falta?</p>]]></problema>\r\n"
        "  <Sucesion><![CDATA[<p>2, 4, 6, __, 10</p>]]></Sucesion>\r\n"
        "  <valor>" + valor + "</valor>\r\n",
        respuestas,
        "    <pnlTexto><x>30</x><y>50</y><w>560</w><h>40</h><FontName>Arial</FontName><FontColor>$FFFFFF</FontColor>"
        "<FontSize>12</FontSize></pnlTexto>\r\n"
        "    <pnlProblema><x>30</x><y>100</y><w>560</w><h>40</h><FontName>Arial</FontName><FontSize>12</FontSize>"
        "</pnlProblema>\r\n"
        "    <pnlSucesion><x>30</x><y>150</y><w>560</w><h>40</h><FontName>Arial</FontName><FontSize>16</FontSize>"
        "</pnlSucesion>\r\n"
        "    <pnlRespuesta><x>200</x><y>300</y><FontName>Arial</FontName><FontColor>$FFFFFF</FontColor>"
        "<FontSize>11</FontSize><CajaFontName>Arial</CajaFontName><CajaFontSize>12</CajaFontSize>"
        "<CajaFontColor>$000000</CajaFontColor><CajaFontBold>1</CajaFontBold><CajaColor>$FFFFFF</CajaColor>"
        "<CajaColorBorde>$808080</CajaColorBorde><TextoLeyenda>" + leyenda + "</TextoLeyenda></pnlRespuesta>\r\n");
}

// Type 15: a box of 3 by 4 by 5 cm, volume 60.
inline QByteArray FigureDocument(const QByteArray& keys = "<Error></Error><Volumen>60</Volumen><Decimales>2</Decimales>",
                                 const QByteArray& respuestas = "<respuestas></respuestas>",
                                 const QByteArray& variables = "<Variable_H1>3 cm</Variable_H1><Variable_H2>4 cm</Variable_H2>"
                                                               "<Variable_H3>5 cm</Variable_H3><Variable_A1></Variable_A1>"
                                                               "<Variable_A2></Variable_A2><Variable_A3></Variable_A3>",
                                 const QByteArray& coordinates = "10,20,0,0, 30,40,0,0, 50,60,0,0, 70,80,0,0, 90,100,0,0, "
                                                                 "110,120,0,0, 1,2,3,4, 5,6,7,8, 9,10,11,12, 13,14,15,16, "
                                                                 "17,18,19,20, 21,22,23,24") {
    // 3 x 4 x 5 = 60 gives the default Volumen. The H variables carry their unit, so #H1 stands
    // for "3 cm", while Variable_D, written after `variables` in every case, holds the unit of the
    // result. The default coordinates are twelve groups of four numbers: the first six end in 0,0
    // and the last six count from 1 to 24, so a group read at the wrong offset shows up as a wrong
    // number. \xBF is split from "Cu" because C is a hex digit.
    return SingleValueDocument(15,
        "  " + variables + "<Variable_D>cm\xB3</Variable_D>\r\n"
        "  <Respuesta><![CDATA[Volumen (#D):]]></Respuesta>\r\n"
        "  " + keys + "\r\n"
        "  <Base><![CDATA[<p>&nbsp;</p><P>Una caja mide #H1 por #H2 por #H3.</P>]]></Base>\r\n"
        "  <Pregunta><![CDATA[<p>\xBF" "Cu\xE1l es su volumen en #D?</p>]]></Pregunta>\r\n"
        "  <arch_imagen>caja.png</arch_imagen>\r\n"
        "  <Coordenadas>" + coordinates + "</Coordenadas>\r\n",
        respuestas,
        "    <pnlTexto><x>30</x><y>50</y><w>560</w><h>40</h><FontName>Arial</FontName><FontColor>$FFFFFF</FontColor>"
        "<FontSize>12</FontSize></pnlTexto>\r\n"
        "    <pnlPregunta><x>30</x><y>100</y><w>560</w><h>40</h><FontName>Arial</FontName><FontSize>12</FontSize>"
        "</pnlPregunta>\r\n"
        "    <pnlReferencia><x>30</x><y>150</y><w>300</w><h>220</h><ColorFondo>$FFFFFF</ColorFondo>"
        "<ColorLineas>$0000FF</ColorLineas><FontName>Arial</FontName><FontColor>$800000</FontColor>"
        "<FontSize>10</FontSize><FontBold>1</FontBold></pnlReferencia>\r\n"
        "    <pnlRespuesta><x>350</x><y>400</y><w>240</w><h>30</h><FontName>Arial</FontName>"
        "<FontColor>$FFFFFF</FontColor><FontSize>11</FontSize><AnchoLetrero>110</AnchoLetrero></pnlRespuesta>\r\n");
}

// Type 20: fruit sold, the formula over ID_Valor_A to ID_Valor_D.
inline QByteArray ChartDocument(const QByteArray& formula = "#A-#B",
                                const QByteArray& values = "<ID_Valor_A>45</ID_Valor_A><ID_Valor_B>25</ID_Valor_B>"
                                                           "<ID_Valor_C></ID_Valor_C><ID_Valor_D></ID_Valor_D>",
                                const QByteArray& respuestas = "<respuestas></respuestas>",
                                const QByteArray& chartKind = "1",
                                const QByteArray& elements =
                                    "<elemento><Elemento>Manzanas</Elemento><Color>255</Color><valor>30</valor></elemento>"
                                    "<elemento><Elemento>Naranjas</Elemento><Color>1471481</Color><valor>45</valor>"
                                    "<ID_elemento>N</ID_elemento></elemento>"
                                    "<elemento><Elemento>Pl\xE1tanos</Elemento><Color>570346</Color><valor>25</valor></elemento>") {
    // With the defaults #A is 45 and #B is 25, the values of Naranjas and Pl\xE1tanos, so the
    // formula gives 20. Change `values` and `elements` together to keep the text true to the
    // chart. The three values add up to 100, so each is also its own percentage, and the largest,
    // 45, stays below Max_Y 50, which steps of 10 divide into five. Only the second element has an
    // ID_elemento. Element colours are plain decimal numbers, while the layout writes its own with
    // $.
    return SingleValueDocument(20,
        "  <instrucciones><![CDATA[<p>&nbsp;</p><p>Se vendieron #A cajas de naranjas.</p>]]></instrucciones>\r\n"
        "  <Formula>" + formula + "</Formula>" + values + "\r\n"
        "  <Problema><![CDATA[<p>\xBF" "Cu\xE1ntas m\xE1s que #B?</p>]]></Problema>\r\n"
        "  <tipo_grafica>" + chartKind + "</tipo_grafica><Leyenda_Y>Cajas</Leyenda_Y><nombre_conjunto>Fruta</nombre_conjunto>"
        "<Max_Y>50</Max_Y><incremento_Y>10</incremento_Y>\r\n"
        "  <elementos>" + elements + "</elementos>\r\n"
        "  <texto_respuesta><![CDATA[Diferencia:]]></texto_respuesta><texto_leyenda><![CDATA[cajas]]></texto_leyenda>\r\n",
        respuestas,
        "    <pnlTexto><x>30</x><y>50</y><w>560</w><h>40</h><FontName>Arial</FontName><FontSize>12</FontSize></pnlTexto>\r\n"
        "    <pnlPregunta><x>400</x><y>100</y><w>190</w><h>200</h><FontName>Arial</FontName><FontSize>12</FontSize>"
        "</pnlPregunta>\r\n"
        "    <pnlReferencia><x>30</x><y>100</y><w>350</w><h>300</h><ColorFondo>$F0F0F0</ColorFondo><FontName>Arial</FontName>"
        "<FontColor>$202020</FontColor><FontSize>9</FontSize></pnlReferencia>\r\n"
        "    <pnlRespuesta><x>30</x><y>440</y><w>560</w><h>30</h><FontName>Arial</FontName><FontColor>$FFFFFF</FontColor>"
        "<FontSize>11</FontSize><AnchoLetrero>150</AnchoLetrero></pnlRespuesta>\r\n");
}

}  // namespace veldan::test
