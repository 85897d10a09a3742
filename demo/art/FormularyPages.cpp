/*
 * Builds the four formulary pages from text tables and saves them as pictures in the skins folder.
 * For each subject one function returns a string of Qt rich text, made of section headings and
 * tables that a shared helper assembles from plain rows. That string then goes to RenderSheet,
 * which supplies the styling, sizes the page to the text and paints it. The content functions keep
 * no state and do not call each other, so one page can be edited without touching the rest.
 */
#include <QDir>

#include "ArtKit.h"
#include "DocumentArt.h"

namespace veldan::demo {

namespace {

// RenderSheet takes its two margins of 16 off this width, leaving 463 for the text, so the 42%
// name column gets about 194 pixels.
constexpr int kPageWidth = 495;

// A two-column table of name and formula rows; each row is "name|formula".
QString Table(const QStringList& rows) {
    QString html = QStringLiteral("<table cellspacing='0' width='100%'>");
    // Starts afresh in every table, so each section opens with the #F8FAFC tint and then
    // alternates from row to row.
    bool shaded = false;
    for (const QString& row : rows) {
        // The first bar ends the name and a second would end the formula, with the rest dropped,
        // so neither part can contain one. value() gives an empty string for an absent cell, so a
        // row with no bar still yields a complete table row.
        const QStringList cells = row.split('|');
        // The cells go in unescaped, which is what lets sup and sub tags work; a literal less-than
        // sign or ampersand has to be written as an entity. Giving arg() all three values at once
        // also keeps a %1 inside a cell from being replaced.
        html += QStringLiteral("<tr style='background-color:%1'><td width='42%'>%2</td><td>%3</td></tr>")
                    .arg(shaded ? "#EEF2F7" : "#F8FAFC", cells.value(0), cells.value(1));
        shaded = !shaded;
    }
    return html + QStringLiteral("</table>");
}

// Headings use h3 because RenderSheet's style sheet colours and spaces that tag. Rows split over
// two source lines rely on adjacent literals being joined, and a comma lost between two rows joins
// them as well: "a|b" "c|d" becomes "a|bc|d", which Table shows as a and bc, losing d.
QString Mathematics() {
    return QStringLiteral("<h3>Álgebra</h3>") +
           Table({"Binomio al cuadrado|(a ± b)<sup>2</sup> = a<sup>2</sup> ± 2ab + b<sup>2</sup>",
                  "Binomio al cubo|(a + b)<sup>3</sup> = a<sup>3</sup> + 3a<sup>2</sup>b + 3ab<sup>2</sup> + b<sup>3</sup>",
                  "Diferencia de cuadrados|a<sup>2</sup> − b<sup>2</sup> = (a + b)(a − b)",
                  "Ecuación de segundo grado|ax<sup>2</sup> + bx + c = 0",
                  "Fórmula general|x = ( −b ± √(b<sup>2</sup> − 4ac) ) / 2a"}) +
           QStringLiteral("<h3>Exponentes y logaritmos</h3>") +
           Table({"Producto y cociente|a<sup>m</sup>·a<sup>n</sup> = a<sup>m+n</sup> &nbsp;&nbsp; "
                  "a<sup>m</sup>/a<sup>n</sup> = a<sup>m−n</sup>",
                  "Potencia de potencia|(a<sup>m</sup>)<sup>n</sup> = a<sup>mn</sup>",
                  "Exponente cero y negativo|a<sup>0</sup> = 1 &nbsp;&nbsp; a<sup>−n</sup> = 1/a<sup>n</sup>",
                  "Exponente fraccionario|a<sup>1/n</sup> = <sup>n</sup>√a",
                  "Logaritmo de un producto|log(xy) = log x + log y",
                  "Logaritmo de una potencia|log x<sup>n</sup> = n log x",
                  "Cambio de base|log<sub>b</sub> x = ln x / ln b"}) +
           QStringLiteral("<h3>Geometría</h3>") +
           Table({"Rectángulo|A = b·h &nbsp;&nbsp; P = 2b + 2h", "Triángulo|A = b·h / 2",
                  "Trapecio|A = (B + b)·h / 2", "Círculo|A = πr<sup>2</sup> &nbsp;&nbsp; P = 2πr",
                  "Teorema de Pitágoras|a<sup>2</sup> + b<sup>2</sup> = c<sup>2</sup>",
                  "Prisma y cilindro|V = (área de la base)·h &nbsp;&nbsp; V<sub>cil</sub> = πr<sup>2</sup>h",
                  "Cono y pirámide|V = (área de la base)·h / 3",
                  "Esfera|V = 4πr<sup>3</sup>/3 &nbsp;&nbsp; A = 4πr<sup>2</sup>"}) +
           QStringLiteral("<h3>Trigonometría</h3>") +
           Table({"Razones|sen θ = CO/H &nbsp; cos θ = CA/H &nbsp; tan θ = CO/CA",
                  "Identidad pitagórica|sen<sup>2</sup>θ + cos<sup>2</sup>θ = 1",
                  "Ley de senos|a / sen A = b / sen B = c / sen C",
                  "Ley de cosenos|c<sup>2</sup> = a<sup>2</sup> + b<sup>2</sup> − 2ab cos C"}) +
           QStringLiteral("<h3>Geometría analítica</h3>") +
           Table({"Pendiente|m = (y<sub>2</sub> − y<sub>1</sub>) / (x<sub>2</sub> − x<sub>1</sub>)",
                  "Recta|y = mx + b &nbsp;&nbsp; y − y<sub>1</sub> = m(x − x<sub>1</sub>)",
                  "Distancia entre puntos|d = √((x<sub>2</sub> − x<sub>1</sub>)<sup>2</sup> + "
                  "(y<sub>2</sub> − y<sub>1</sub>)<sup>2</sup>)",
                  "Punto medio|( (x<sub>1</sub> + x<sub>2</sub>)/2 , (y<sub>1</sub> + y<sub>2</sub>)/2 )"});
}

// A symbol holds only for its own row: W is weight under Dinámica and work under Trabajo y
// energía, and P is power there but pressure under Fluidos y calor. The name column is what tells
// them apart, so it must stay specific.
QString Physics() {
    return QStringLiteral("<h3>Cinemática</h3>") +
           Table({"Velocidad media|v = d / t",
                  "Movimiento uniformemente acelerado|v = v<sub>0</sub> + at",
                  "Distancia recorrida|d = v<sub>0</sub>t + at<sup>2</sup>/2",
                  "Sin tiempo|v<sup>2</sup> = v<sub>0</sub><sup>2</sup> + 2ad",
                  "Caída libre|v = gt &nbsp;&nbsp; h = gt<sup>2</sup>/2"}) +
           QStringLiteral("<h3>Dinámica</h3>") +
           Table({"Segunda ley de Newton|F = m·a", "Peso|W = m·g", "Fricción|f = μ·N",
                  "Cantidad de movimiento|p = m·v", "Impulso|I = F·Δt = Δp",
                  "Gravitación universal|F = G m<sub>1</sub>m<sub>2</sub> / r<sup>2</sup>"}) +
           QStringLiteral("<h3>Trabajo y energía</h3>") +
           Table({"Trabajo|W = F·d·cos θ", "Energía cinética|E<sub>c</sub> = mv<sup>2</sup>/2",
                  "Energía potencial|E<sub>p</sub> = m·g·h", "Potencia|P = W / t"}) +
           QStringLiteral("<h3>Fluidos y calor</h3>") +
           Table({"Densidad|ρ = m / V", "Presión|P = F / A",
                  "Presión hidrostática|P = ρ·g·h", "Calor|Q = m·c·ΔT"}) +
           QStringLiteral("<h3>Electricidad y ondas</h3>") +
           Table({"Ley de Ohm|V = I·R", "Potencia eléctrica|P = V·I = I<sup>2</sup>R",
                  "Resistencias en serie|R = R<sub>1</sub> + R<sub>2</sub> + …",
                  "Resistencias en paralelo|1/R = 1/R<sub>1</sub> + 1/R<sub>2</sub> + …",
                  "Ley de Coulomb|F = k q<sub>1</sub>q<sub>2</sub> / r<sup>2</sup>",
                  "Ondas|v = λ·f &nbsp;&nbsp; T = 1 / f"});
}

// Related rows have to agree when one is edited: 12 inches of 2.54 cm give the 30.48 cm of a foot,
// 1 / 3.6 gives 0.2778 m/s for 1 km/h, and 1 000 W over 3 600 s gives 3.6 × 10^6 J for the
// kilowatt-hour.
QString Equivalences() {
    return QStringLiteral("<h3>Longitud</h3>") +
           Table({"1 kilómetro|1 000 m", "1 metro|100 cm = 1 000 mm", "1 pulgada|2.54 cm",
                  "1 pie|30.48 cm = 12 pulgadas", "1 milla|1.609 km"}) +
           QStringLiteral("<h3>Masa</h3>") +
           Table({"1 kilogramo|1 000 g", "1 tonelada|1 000 kg", "1 libra|0.4536 kg"}) +
           QStringLiteral("<h3>Volumen</h3>") +
           Table({"1 litro|1 000 mL = 1 000 cm<sup>3</sup>", "1 metro cúbico|1 000 L",
                  "1 galón (EUA)|3.785 L"}) +
           QStringLiteral("<h3>Tiempo y velocidad</h3>") +
           Table({"1 hora|60 min = 3 600 s", "1 día|24 h = 86 400 s", "1 km/h|0.2778 m/s",
                  "1 m/s|3.6 km/h"}) +
           QStringLiteral("<h3>Temperatura, energía y presión</h3>") +
           Table({"Kelvin|K = °C + 273.15", "Fahrenheit|°F = 1.8·°C + 32", "1 caloría|4.184 J",
                  "1 kilowatt-hora|3.6 × 10<sup>6</sup> J", "1 atmósfera|101 325 Pa = 760 mmHg"}) +
           QStringLiteral("<h3>Ángulos y prefijos</h3>") +
           Table({"Ángulo llano|180° = π rad", "kilo (k) · mega (M) · giga (G)|10<sup>3</sup> · 10<sup>6</sup> · "
                  "10<sup>9</sup>",
                  "mili (m) · micro (μ) · nano (n)|10<sup>−3</sup> · 10<sup>−6</sup> · 10<sup>−9</sup>"});
}

// Several values depend on others: 0.08206 L·atm/(mol·K) times 273.15 K gives the molar volume of
// 22.41 L at 1 atm, and 8.314 divided by 6.022 × 10^23 gives Boltzmann's 1.381 × 10^−23. The
// atmosphere of 101 325 Pa also appears in Equivalences and has to match.
QString Constants() {
    return QStringLiteral("<h3>Constantes físicas</h3>") +
           Table({"Aceleración de la gravedad|g = 9.81 m/s<sup>2</sup>",
                  "Velocidad de la luz|c = 2.998 × 10<sup>8</sup> m/s",
                  "Constante de gravitación|G = 6.674 × 10<sup>−11</sup> N·m<sup>2</sup>/kg<sup>2</sup>",
                  "Constante de Coulomb|k = 8.988 × 10<sup>9</sup> N·m<sup>2</sup>/C<sup>2</sup>",
                  "Carga del electrón|e = 1.602 × 10<sup>−19</sup> C",
                  "Masa del electrón|m<sub>e</sub> = 9.109 × 10<sup>−31</sup> kg",
                  "Masa del protón|m<sub>p</sub> = 1.673 × 10<sup>−27</sup> kg",
                  "Constante de Planck|h = 6.626 × 10<sup>−34</sup> J·s",
                  "Constante de Boltzmann|k<sub>B</sub> = 1.381 × 10<sup>−23</sup> J/K"}) +
           QStringLiteral("<h3>Constantes químicas</h3>") +
           Table({"Número de Avogadro|N<sub>A</sub> = 6.022 × 10<sup>23</sup> mol<sup>−1</sup>",
                  "Constante de los gases|R = 8.314 J/(mol·K) = 0.08206 L·atm/(mol·K)",
                  "Volumen molar (0 °C, 1 atm)|22.41 L/mol", "Cero absoluto|0 K = −273.15 °C"}) +
           QStringLiteral("<h3>Valores de referencia</h3>") +
           Table({"Número π|3.14159", "Número e|2.71828",
                  "Densidad del agua (4 °C)|1 000 kg/m<sup>3</sup> = 1 g/cm<sup>3</sup>",
                  "Calor específico del agua|4 186 J/(kg·°C)",
                  "Velocidad del sonido en el aire (20 °C)|343 m/s",
                  "Presión atmosférica al nivel del mar|101 325 Pa"});
}

}  // namespace

void RenderFormularyPages(const QString& skinsDir) {
    const QDir dir(skinsDir);
    SavePicture(RenderSheet(QStringLiteral("Matemáticas"), Palette::kSkyDark, Mathematics(), kPageWidth),
                dir.filePath("FormularioMatematicas.png"));
    SavePicture(RenderSheet(QStringLiteral("Física"), Palette::kTealDark, Physics(), kPageWidth),
                dir.filePath("FormularioFisica.png"));
    SavePicture(RenderSheet(QStringLiteral("Equivalencias"), Palette::kAmberDark, Equivalences(), kPageWidth),
                dir.filePath("FormularioEquivalencias.png"));
    // RenderSheet also derives the h3 colour from this accent by darkening it by a factor of 1.25,
    // here from (109, 40, 217) to about (87, 32, 174).
    SavePicture(RenderSheet(QStringLiteral("Constantes"), QColor(0x6D, 0x28, 0xD9), Constants(), kPageWidth),
                dir.filePath("FormularioConstantes.png"));
}

}  // namespace veldan::demo
