#pragma once

#include <QByteArray>

// Item documents of the slot-board types (sorting into categories, ordering numbers, word
// groups) as the authoring tool writes them: Windows-1252, HTML in CDATA, an empty answer
// element. Tests change them with QByteArray::replace where a case needs another key.
namespace veldan::test {

// Type 5. Categories: "Mamíferos" (id 10: Perro, Gato), "Aves" (id 20: Loro), both shown, and
// the hidden "Otros" (id 30: the distractor Piedra). Elements 0..3 in that order.
//
// Geometry: the start area at 20,90 (580 by 80), 4 columns, header 20: slot s (1..4) at
// x 25 + 130 (s - 1), y 110, elements 120 by 30. Category boxes 280 by 150 in a grid of 2 columns at
// 20,200: Mamíferos at 25,220, Aves at 325,220; their slots in 2 columns, header 25: slot s at
// x box + 5 + 130 ((s - 1) % 2), y 245 + 35 ((s - 1) / 2); slots 1 to 6 lie inside the box.
inline QByteArray CategorySortDocument(const QByteArray& respuestas = "<respuestas></respuestas>") {
    return "<?xml version=\"1.0\" encoding=\"Windows-1252\" ?>\r\n"
           "<datos>\r\n"
           "  <identificacion><id_reactivo>CLA-01</id_reactivo><tipo_reactivo>5</tipo_reactivo>"
           "<encabezado><![CDATA[<b>Biolog\xED" "a</b>]]></encabezado><calculadora>N</calculadora></identificacion>\r\n"
           "  <instrucciones><![CDATA[<p>Clasifica cada elemento.</p><p>&nbsp;</p>]]></instrucciones>\r\n"
           "  <texto></texto>\r\n"
           "  <arch_imagen></arch_imagen>\r\n"
           "  <enca_elementos>Elementos</enca_elementos>\r\n"
           "  <categorias>\r\n"
           "    <categoria><id>10</id><nombre><![CDATA[Mam\xED" "feros]]></nombre><visible>1</visible><elementos>"
           "<elemento><id>1</id><nombre>Perro</nombre><imagen1></imagen1><imagen2></imagen2></elemento>"
           "<elemento><id>2</id><nombre>Gato</nombre><imagen1></imagen1><imagen2></imagen2></elemento>"
           "</elementos></categoria>\r\n"
           "    <categoria><id>20</id><nombre>Aves</nombre><visible>1</visible><elementos>"
           "<elemento><id>3</id><nombre>Loro</nombre><imagen1></imagen1><imagen2></imagen2></elemento>"
           "</elementos></categoria>\r\n"
           "    <categoria><id>30</id><nombre>Otros</nombre><visible>0</visible><elementos>"
           "<elemento><id>4</id><nombre>Piedra</nombre><imagen1></imagen1><imagen2></imagen2></elemento>"
           "</elementos></categoria>\r\n"
           "  </categorias>\r\n"
           "  " + respuestas + "\r\n"
           "  <pantalla>\r\n"
           "    <ImgBack><imagen>fondo.png</imagen><x>0</x><y>0</y><w>620</w><h>540</h></ImgBack>\r\n"
           "    <pnlTexto><x>20</x><y>40</y><w>580</w><h>40</h><FontName>Arial</FontName>"
           "<FontColor>$FFFFFF</FontColor><FontSize>12</FontSize></pnlTexto>\r\n"
           "    <pnlInicio><x>20</x><y>90</y><Ancho>580</Ancho><Largo>80</Largo><Columnas>4</Columnas>"
           "<EspaciadoAncho>10</EspaciadoAncho><EspaciadoLargo>5</EspaciadoLargo><LargoEncabezado>20</LargoEncabezado>"
           "<imagen></imagen><Transparente>0</Transparente><Alineado>Arriba Centro</Alineado>"
           "<EspacioIzquierda>0</EspacioIzquierda><EspacioArriba>0</EspacioArriba></pnlInicio>\r\n"
           "    <pnlGruposCategorias><x>20</x><y>200</y><Columnas>2</Columnas><EspaciadoAncho>20</EspaciadoAncho>"
           "<EspaciadoLargo>10</EspaciadoLargo></pnlGruposCategorias>\r\n"
           "    <pnlCategoria><Ancho>280</Ancho><Largo>150</Largo><Columnas>2</Columnas>"
           "<EspaciadoAncho>10</EspaciadoAncho><EspaciadoLargo>5</EspaciadoLargo><LargoEncabezado>0</LargoEncabezado>"
           "<CorrimientoDerecha>0</CorrimientoDerecha><imagen></imagen><Transparente>0</Transparente>"
           "<FontName>Arial</FontName><FontColor>$000000</FontColor><FontSize>11</FontSize><FontBold>1</FontBold>"
           "<Alineado>Arriba Izquierda</Alineado></pnlCategoria>\r\n"
           "    <pnlElementos><Ancho>120</Ancho><Largo>30</Largo><imagen1></imagen1><imagen2></imagen2>"
           "<Color>$C0C0C0</Color><ColorSel>$80FF80</ColorSel><FontName>Arial</FontName><FontColor>$000000</FontColor>"
           "<FontSize>10</FontSize><Alineado>Centro Centro</Alineado></pnlElementos>\r\n"
           "    <pnlReferencia><x>400</x><y>40</y><w>200</w><h>40</h></pnlReferencia>\r\n"
           "  </pantalla>\r\n"
           "</datos>\r\n";
}

// Type 14. LISTA "3,1/2,0.25" by default: elements 0, 1, 2 in that order; the start area holds
// 0.25 in slot 1, 1/2 in slot 2 and 3 in slot 3.
//
// Geometry: the start area at 20,90 (580 by 60), 5 columns 10 apart: slot s at x 25 + 90 (s - 1),
// y 95; numbers 80 by 40. Boxes 120 by 60 in a grid of 3 columns 20 apart at 20,200: box k at
// x 25 + 140 (k - 1), y 220 (centres 85,250 / 225,250 / 365,250); one column inside, so a number in
// a box stands at x box + 20, y 225.
inline QByteArray NumberOrderDocument(const QByteArray& list = "3,1/2,0.25",
                                      const QByteArray& respuestas = "<respuestas></respuestas>") {
    return "<?xml version=\"1.0\" encoding=\"Windows-1252\" ?>\r\n"
           "<datos>\r\n"
           "  <identificacion><id_reactivo>ORD-01</id_reactivo><tipo_reactivo>14</tipo_reactivo>"
           "<encabezado><![CDATA[<b>Matem\xE1ticas</b>]]></encabezado><calculadora>N</calculadora></identificacion>\r\n"
           "  <base><![CDATA[<p>Ordena los n\xFAmeros de menor a mayor.</p><p>&nbsp;</p>]]></base>\r\n"
           "  <LISTA>" + list + "</LISTA>\r\n"
           "  " + respuestas + "\r\n"
           "  <pantalla>\r\n"
           "    <ImgBack><imagen>fondo.png</imagen><x>0</x><y>0</y><w>620</w><h>540</h></ImgBack>\r\n"
           "    <pnlTexto><x>20</x><y>40</y><w>580</w><h>40</h><FontName>Arial</FontName>"
           "<FontColor>$FFFFFF</FontColor><FontSize>12</FontSize></pnlTexto>\r\n"
           "    <pnlInicio><x>20</x><y>90</y><Ancho>580</Ancho><Largo>60</Largo><Columnas>5</Columnas>"
           "<EspaciadoAncho>10</EspaciadoAncho><EspaciadoLargo>5</EspaciadoLargo><imagen></imagen>"
           "<Transparente>0</Transparente></pnlInicio>\r\n"
           "    <pnlFinal><x>20</x><y>200</y><Columnas>3</Columnas><EspaciadoAncho>20</EspaciadoAncho>"
           "<EspaciadoLargo>10</EspaciadoLargo></pnlFinal>\r\n"
           "    <pnlCajas><Ancho>120</Ancho><Largo>60</Largo><Columnas>1</Columnas><EspaciadoAncho>0</EspaciadoAncho>"
           "<EspaciadoLargo>0</EspaciadoLargo><imagen></imagen><Transparente>0</Transparente><FontName>Arial</FontName>"
           "<FontColor>$000000</FontColor><FontSize>10</FontSize></pnlCajas>\r\n"
           "    <pnlElementos><Ancho>80</Ancho><Largo>40</Largo><imagen1></imagen1><imagen2></imagen2>"
           "<FontName>Arial</FontName><FontColor>$000000</FontColor><FontSize>14</FontSize><FontBold>1</FontBold>"
           "</pnlElementos>\r\n"
           "  </pantalla>\r\n"
           "</datos>\r\n";
}

// Type 17. Groups "Sujeto" (id 1: words id 3 "negro", id 1 "El", id 2 "gato", elements 0..2) and
// "Predicado" (id 2, Corrimiento 1: words id 2 "duerme", id 1 "El", elements 3 and 4). The start
// area offers the distinct texts picked by orden_opciones 2,4,1,3,9: El (1), duerme (3), negro (0),
// gato (2); position 9 does not exist. No repeat mode unless `repeat` is "1".
//
// Geometry: words 100 by 30. The start area (Caja1) at 20,90 (580 by 80), 5 columns 10 apart,
// header 10: slot s at x 25 + 110 ((s - 1) % 5), y 100 + 35 ((s - 1) / 5). Sujeto (Caja2) at
// 20,200 and Predicado (Caja3) at 20,300, both 580 by 60, 5 columns, header 20: slot s at
// x 25 + 110 (s - 1), y 220 or 320.
inline QByteArray WordGroupDocument(const QByteArray& repeat = "0",
                                    const QByteArray& respuestas = "<respuestas></respuestas>") {
    const auto box = [](int number, int y, int height, int header, int reserved, const QByteArray& caption) {
        return "    <Caja" + QByteArray::number(number) + "><Texto>" + caption + "</Texto><X>20</X><Y>" +
               QByteArray::number(y) + "</Y><Ancho>580</Ancho><Largo>" + QByteArray::number(height) +
               "</Largo><Columnas>5</Columnas><EspaciadoAncho>10</EspaciadoAncho><EspaciadoLargo>5</EspaciadoLargo>"
               "<LargoEncabezado>" + QByteArray::number(header) + "</LargoEncabezado><Corrimiento>" +
               QByteArray::number(reserved) + "</Corrimiento><imagen></imagen><Transparente>0</Transparente>"
               "<FontName>Arial</FontName><FontColor>$000000</FontColor><FontSize>10</FontSize>"
               "<Alineado>Arriba Izquierda</Alineado><Figura_X>0</Figura_X><Figura_Y>0</Figura_Y></Caja" +
               QByteArray::number(number) + ">\r\n";
    };
    return "<?xml version=\"1.0\" encoding=\"Windows-1252\" ?>\r\n"
           "<datos>\r\n"
           "  <identificacion><id_reactivo>GRU-01</id_reactivo><tipo_reactivo>17</tipo_reactivo>"
           "<encabezado><![CDATA[<b>Espa\xF1ol</b>]]></encabezado><calculadora>N</calculadora></identificacion>\r\n"
           "  <instrucciones><![CDATA[<p>Forma la oraci\xF3n.</p><p>&nbsp;</p>]]></instrucciones>\r\n"
           "  <texto></texto>\r\n"
           "  <arch_imagen></arch_imagen>\r\n"
           "  <opciones_nveces>" + repeat + "</opciones_nveces>\r\n"
           "  <grupos>\r\n"
           "    <grupo><id>1</id><nombre>Sujeto</nombre><arch_imagen></arch_imagen><opciones>"
           "<opcion><id>3</id><palabras>negro</palabras><arch_imagen></arch_imagen></opcion>"
           "<opcion><id>1</id><palabras><![CDATA[El]]></palabras><arch_imagen></arch_imagen></opcion>"
           "<opcion><id>2</id><palabras>gato</palabras><arch_imagen></arch_imagen></opcion>"
           "</opciones></grupo>\r\n"
           "    <grupo><id>2</id><nombre>Predicado</nombre><arch_imagen></arch_imagen><opciones>"
           "<opcion><id>2</id><palabras>duerme</palabras><arch_imagen></arch_imagen></opcion>"
           "<opcion><id>1</id><palabras>El</palabras><arch_imagen></arch_imagen></opcion>"
           "</opciones></grupo>\r\n"
           "  </grupos>\r\n"
           "  <orden_opciones><orden>2</orden><orden>4</orden><orden>1</orden><orden>3</orden><orden>9</orden>"
           "</orden_opciones>\r\n"
           "  " + respuestas + "\r\n"
           "  <pantalla>\r\n"
           "    <ImgBack><imagen>fondo.png</imagen><x>0</x><y>0</y><w>620</w><h>540</h></ImgBack>\r\n"
           "    <pnlTexto><x>20</x><y>40</y><w>580</w><h>40</h><FontName>Arial</FontName>"
           "<FontColor>$FFFFFF</FontColor><FontSize>12</FontSize></pnlTexto>\r\n"
           "    <pnlElementos><Ancho>100</Ancho><Largo>30</Largo><imagen1></imagen1><Color>$C0C0C0</Color>"
           "<FontName>Arial</FontName><FontColor>$000000</FontColor><FontSize>10</FontSize>"
           "<Alineado>Centro Centro</Alineado></pnlElementos>\r\n" +
           box(1, 90, 80, 10, 0, "Palabras") + box(2, 200, 60, 20, 0, "") + box(3, 300, 60, 20, 1, "") +
           "    <pnlReferencia><x>400</x><y>40</y><w>200</w><h>40</h></pnlReferencia>\r\n"
           "  </pantalla>\r\n"
           "</datos>\r\n";
}

}  // namespace veldan::test
