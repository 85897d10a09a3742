/*
 * Builds the XML of an item where punctuation marks are picked from menus. Value makes a menu
 * entry, Token gathers entries under an id, SignChoiceTokens makes the default set, and
 * SignChoiceDocument puts the tokens beside a paragraph whose links point to those ids. Text is
 * joined as Windows-1252 bytes, so \xBF and \xA1 are the opening question and exclamation marks.
 */
#pragma once

#include <QByteArray>

namespace veldan::test {

// A menu value of a type 4 token.
inline QByteArray Value(const QByteArray& value, bool right) {
    // CDATA keeps a value such as &nbsp; as those six characters instead of an undefined XML
    // entity.
    return "<elemento><valor><![CDATA[" + value + "]]></valor><correcta>" + (right ? "1" : "0") + "</correcta></elemento>";
}

// A token of a type 4 item.
inline QByteArray Token(const QByteArray& id, const QByteArray& seleccion, const QByteArray& mostrar,
                        const QByteArray& elegido, const QByteArray& values) {
    // Only the texts are in CDATA; `values` is markup made by Value and may be empty.
    return "<token><id>" + id + "</id><seleccion><![CDATA[" + seleccion + "]]></seleccion><mostrar><![CDATA[" + mostrar +
           "]]></mostrar><elegido>" + elegido + "</elegido><elementos>" + values + "</elementos></token>";
}

// A type 4 item: "Juan dijo: ¿Vienes? Y se fue." whose colon (t1), opening (t2) and closing
// (t3) question marks are active tokens showing "__", and whose full stop (t4) is plain text.
inline QByteArray SignChoiceTokens() {
    // In the active tokens the right value equals seleccion. For t1 it is the second of three
    // entries, for t2 and t3 the first, so picking the first entry everywhere fails on t1.
    return Token("t1", ":", "__", "1", Value(",", false) + Value(":", true) + Value(";", false)) +
           Token("t2", "\xBF", "__", "1", Value("\xBF", true) + Value("\xA1", false)) +
           Token("t3", "?", "__", "1", Value("?", true) + Value("!", false) + Value("&nbsp;", false)) +
           Token("t4", ".", "", "0", {});
}

// An empty paragraph or pantalla falls back to the default, whereas empty tokens are written as
// they are.
inline QByteArray SignChoiceDocument(const QByteArray& respuestas = "<respuestas></respuestas>",
                                     const QByteArray& tokens = SignChoiceTokens(), const QByteArray& mode = "1",
                                     const QByteArray& paragraph = {}, const QByteArray& pantalla = {}) {
    // The links hold the real signs, not the "__" that the tokens show. Their targets t1 to t4
    // must match the token ids.
    const QByteArray defaultParagraph = "<p>Juan dijo<a href=\"t1\">:</a> <a href=\"t2\">\xBF</a>Vienes<a href=\"t3\">?</a> "
                                        "Y se fue<a href=\"t4\">.</a></p>";
    // Holds only the panels, as the pantalla element is added around them below. Colours appear
    // both as $ numbers and as names such as clGreen.
    const QByteArray defaultPantalla =
        "    <ImgBack><imagen></imagen><x>0</x><y>0</y><w>620</w><h>540</h></ImgBack>\r\n"
        "    <pnlTexto><x>20</x><y>40</y><w>580</w><h>40</h><FontSize>11</FontSize><FontColor>$FFFFFF</FontColor></pnlTexto>\r\n"
        "    <pnlParrafo><x>20</x><y>100</y><w>580</w><h>300</h><FontName>Arial</FontName><FontSize>16</FontSize>"
        "<FontColor>$000000</FontColor><FontColorNormal>$0000FF</FontColorNormal><FontColorContestada>clGreen"
        "</FontColorContestada></pnlParrafo>\r\n"
        "    <pnlMenu><imagen></imagen><Color>$E0E0E0</Color><Ancho>60</Ancho><Largo>100</Largo><EspacioIzquierda>4"
        "</EspacioIzquierda><EspacioArriba>6</EspacioArriba><Inc>2</Inc></pnlMenu>\r\n"
        "    <pnlElementos><Ancho>50</Ancho><Largo>24</Largo><FontSize>14</FontSize><FontColor>$000000</FontColor>"
        "<ColorSel>$00FFFF</ColorSel></pnlElementos>\r\n";
    // `mode` becomes tipo_sel_palabra. The encoding declaration has to stay, since the bytes above
    // 0x7F are not valid UTF-8 here.
    return "<?xml version=\"1.0\" encoding=\"Windows-1252\" ?>\r\n"
           "<datos>\r\n"
           "  <identificacion><id_reactivo>ESP-4</id_reactivo><tipo_reactivo>4</tipo_reactivo>"
           "<encabezado><![CDATA[Puntuaci\xF3n]]></encabezado><calculadora>N</calculadora></identificacion>\r\n"
           "  <instrucciones><![CDATA[<p>Elige el signo de cada lugar.</p>]]></instrucciones>\r\n"
           "  <tipo_sel_palabra>" + mode + "</tipo_sel_palabra>\r\n"
           "  <textos><texto><id_texto>TX4</id_texto><parrafo><![CDATA[" +
           (paragraph.isEmpty() ? defaultParagraph : paragraph) + "]]></parrafo><tokens>" + tokens +
           "</tokens></texto></textos>\r\n"
           "  " + respuestas + "\r\n"
           "  <pantalla>\r\n" + (pantalla.isEmpty() ? defaultPantalla : pantalla) +
           "  </pantalla>\r\n"
           "</datos>\r\n";
}

}  // namespace veldan::test
