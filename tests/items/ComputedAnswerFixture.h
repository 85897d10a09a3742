#pragma once

#include <QByteArray>
#include <QList>

namespace veldan::test {

// A computed-answer item (type 7) as the authoring tool writes it: Windows-1252 text, HTML in
// CDATA, an empty stored answer and no grade record yet. `keys` are the definition keys after
// `valores`, `base` and `problema`; `respuestas` replaces the empty answer element.
inline QByteArray ComputedAnswerDocument(const QByteArray& valores, const QByteArray& keys,
                                         const QByteArray& respuestas = "<respuestas></respuestas>") {
    QByteArray rows;
    for (int n = 1; n <= 3; ++n) {
        const QByteArray name = "pnlRespuesta" + QByteArray::number(n);
        rows += "    <" + name + "><x>40</x><y>" + QByteArray::number(300 + 50 * n) +
                "</y><w>420</w><h>44</h><FontName>Arial</FontName><FontColor>$FFFFFF</FontColor><FontSize>11</FontSize>"
                "<CajaFontColor>$FFFFFF</CajaFontColor><CajaFontSize>12</CajaFontSize><CajaFontBold>1</CajaFontBold>"
                "<CajaColor>$292929</CajaColor><CajaColorSinRespuesta>$C0C0C0</CajaColorSinRespuesta>"
                "<CajaColorBorde>$E9A50E</CajaColorBorde></" + name + ">\r\n";
    }
    return "<?xml version=\"1.0\" encoding=\"Windows-1252\" ?>\r\n<datos>\r\n"
           "  <identificacion><id_reactivo>C7</id_reactivo><tipo_reactivo>7</tipo_reactivo>"
           "<encabezado><![CDATA[<b>Aritm\xE9tica</b>]]></encabezado><calculadora>S</calculadora></identificacion>\r\n"
           "  <valores>" + valores + "</valores>\r\n"
           "  <base><![CDATA[<p>Un terreno mide #A m por #B m.</p>]]></base>\r\n"
           "  <problema><![CDATA[<p>Calcula con #A y #C.</p>]]></problema>\r\n" +
           keys + "\r\n  " + respuestas + "\r\n"
           "  <pantalla>\r\n"
           "    <ImgBack><imagen>fondo.png</imagen><x>0</x><y>0</y><w>800</w><h>600</h></ImgBack>\r\n"
           "    <pnlTexto><x>40</x><y>50</y><w>500</w><h>80</h><FontName>Arial</FontName><FontColor>$FFFFFF</FontColor>"
           "<FontSize>12</FontSize></pnlTexto>\r\n"
           "    <pnlPregunta><x>40</x><y>140</y><w>500</w><h>40</h><FontName>Arial</FontName><FontColor>$00FFFF</FontColor>"
           "<FontSize>12</FontSize></pnlPregunta>\r\n"
           "    <pnlReferencia><x>560</x><y>60</y><w>200</w><h>150</h></pnlReferencia>\r\n" +
           rows +
           "  </pantalla>\r\n</datos>\r\n";
}

// The keys of up to three results: `formulas` and `units` give formula<k> and unidad<k> for
// k = 1, 2, ...; every result has the caption "Resultado k" and the common tolerance `error`.
inline QByteArray ComputedAnswerKeys(const QList<QByteArray>& formulas, const QList<QByteArray>& units, int rows,
                                     const QByteArray& kind = "D", const QByteArray& unitsMode = "S",
                                     const QByteArray& error = "0.01", int decimals = 2) {
    QByteArray keys = "  <enteros>4</enteros><decimales>" + QByteArray::number(decimals) + "</decimales><cant_respuestas>" +
                      QByteArray::number(rows) + "</cant_respuestas><tipo_respuesta>" + kind +
                      "</tipo_respuesta><cat_unidades>" + unitsMode +
                      "</cat_unidades><unidades><![CDATA[m,m<SUP>2</SUP>,cm, kg ]]></unidades>\r\n  ";
    for (int k = 1; k <= 3; ++k) {
        const QByteArray n = QByteArray::number(k);
        keys += "<formula" + n + ">" + (k <= formulas.size() ? formulas[k - 1] : QByteArray()) + "</formula" + n + ">";
        keys += "<Leyenda" + n + ">Resultado " + n + "</Leyenda" + n + ">";
        keys += "<unidad" + n + "><![CDATA[" + (k <= units.size() ? units[k - 1] : QByteArray()) + "]]></unidad" + n + ">";
        keys += "<rango_error" + n + "></rango_error" + n + ">";
    }
    return keys + "<rango_error>" + error + "</rango_error>";
}

}  // namespace veldan::test
