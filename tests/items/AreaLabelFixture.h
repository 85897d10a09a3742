#pragma once

#include <QByteArray>

namespace veldan::test {

// One area of a type 3 document.
inline QByteArray LabelArea(const QByteArray& id, const QByteArray& title, const QByteArray& visible,
                            const QByteArray& poly, const QByteArray& picture = {}, const QByteArray& marker = {}) {
    return "<area><id>" + id + "</id><titulo>" + title + "</titulo><visible>" + visible + "</visible><imagen>" + picture +
           "</imagen>" + (marker.isEmpty() ? QByteArray() : "<imagen2>" + marker + "</imagen2>") + "<poly>" + poly +
           "</poly></area>\r\n";
}

// The default areas on a 240 by 160 picture: three options (a square, a triangle, a rectangle)
// and one area that is not an option, overlapping the rectangle.
inline QByteArray DefaultLabelAreas() {
    return LabelArea("21", "Coraz\xF3n", "1", "10,10,60,10,60,60,10,60", "corazon.png") +
           LabelArea("22", "Pulm\xF3n", "1", "100,10,160,70,100,70", "pulmon.png", "pulmon_marca.png") +
           LabelArea("23", "H\xEDgado", "1", "20,100,120,100,120,150,20,150", "higado.png") +
           LabelArea("24", "Est\xF3mago", "0", "90,90,200,90,200,140,90,140");
}

// A type 3 item as the authoring tool writes it. `areas` replaces the default areas, `respuestas`
// the empty answer element, `mode` the display mode (empty: the key is left out).
inline QByteArray AreaLabelDocument(const QByteArray& areas = {}, const QByteArray& respuestas = "<respuestas></respuestas>",
                                    const QByteArray& mode = "1", const QByteArray& optionsExtra = {}) {
    return "<?xml version=\"1.0\" encoding=\"Windows-1252\" ?>\r\n"
           "<datos>\r\n"
           "  <identificacion><id_reactivo>BIO-3</id_reactivo><tipo_reactivo>3</tipo_reactivo>"
           "<encabezado><![CDATA[<b>Biolog\xED" "a</b>]]></encabezado><calculadora>N</calculadora></identificacion>\r\n"
           "  <instrucciones><![CDATA[<p>Arrastra cada \xF3rgano a su lugar.</p>]]></instrucciones>\r\n"
           "  <titulo_elementos><![CDATA[<b>\xD3rganos</b>]]></titulo_elementos>\r\n"
           "  <arch_imagen>cuerpo.png</arch_imagen>\r\n" +
           (mode.isEmpty() ? QByteArray() : "  <ocultar_etiquetas>" + mode + "</ocultar_etiquetas>\r\n") +
           "  <areas>\r\n" + (areas.isEmpty() ? DefaultLabelAreas() : areas) + "  </areas>\r\n"
           "  " + respuestas + "\r\n"
           "  <pantalla>\r\n"
           "    <ImgBack><imagen>fondo.png</imagen><x>0</x><y>0</y><w>800</w><h>600</h></ImgBack>\r\n"
           "    <pnlTexto><x>20</x><y>40</y><w>560</w><h>40</h><FontName>Arial</FontName><FontColor>$FFFFFF</FontColor>"
           "<FontSize>12</FontSize></pnlTexto>\r\n"
           "    <pnlTitulo><x>360</x><y>90</y><w>200</w><h>24</h><FontSize>12</FontSize><FontBold>1</FontBold></pnlTitulo>\r\n"
           "    <pnlImagen><x>40</x><y>120</y></pnlImagen>\r\n"
           "    <pnlOpciones><x>360</x><y>120</y><Ancho>240</Ancho><Largo>300</Largo><columnas>1</columnas>"
           "<OpcionAncho>200</OpcionAncho><OpcionLargo>40</OpcionLargo><EspaciadoH>10</EspaciadoH><EspaciadoV>10</EspaciadoV>"
           "<AnchoImg>30</AnchoImg><LargoImg>30</LargoImg><FontName>Arial</FontName><FontColor>$000000</FontColor>"
           "<FontSize>11</FontSize><ColorLinea>$0000FF</ColorLinea>" + optionsExtra + "</pnlOpciones>\r\n"
           "  </pantalla>\r\n"
           "</datos>\r\n";
}

// A stored type 3 answer: one `opcion` per text.
inline QByteArray LabelAnswer(std::initializer_list<const char*> entries) {
    QByteArray answer = "<respuestas><opciones>";
    for (const char* entry : entries) answer += QByteArray("<opcion>") + entry + "</opcion>";
    return answer + "</opciones></respuestas>";
}

}  // namespace veldan::test
