/*
 * Turns item markup into rich text by rewriting its font tags as styled spans and copying the rest
 * unchanged. The bytes are decoded first, then a single pass finds each font tag; an opening tag
 * has its attributes translated one by one into CSS declarations, and a closing tag becomes the
 * end of a span. Colours in all their notations go through one conversion, whose empty result
 * means that the declaration is left out.
 */
#include "items/HtmlMarkup.h"

#include <QColor>
#include <QRegularExpression>

#include "base/TextUtils.h"
#include "items/ColorUtils.h"

namespace veldan {
namespace {

// Colour names of the item authoring tool ("clRed"), as "#RRGGBB".
QString NamedToolColor(const QString& name) {
    // Keys must be in lower case, because the name is lowered before it is compared.
    static const std::pair<const char*, const char*> kColors[] = {
        {"clblack", "#000000"},  {"clmaroon", "#800000"}, {"clgreen", "#008000"},
        {"clolive", "#808000"},  {"clnavy", "#000080"},   {"clpurple", "#800080"},
        {"clteal", "#008080"},   {"clgray", "#808080"},   {"clgrey", "#808080"},
        {"clsilver", "#C0C0C0"}, {"clred", "#FF0000"},    {"cllime", "#00FF00"},
        {"clyellow", "#FFFF00"}, {"clblue", "#0000FF"},   {"clfuchsia", "#FF00FF"},
        {"claqua", "#00FFFF"},   {"clwhite", "#FFFFFF"},  {"clskyblue", "#A6CAF0"},
        {"clcream", "#FFFBF0"},  {"clmoneygreen", "#C0DCC0"},
    };
    const QString lower = name.toLower();
    for (const auto& [key, html] : kColors)
        if (lower == QLatin1String(key)) return QLatin1String(html);
    return {};
}

// Drops the characters that would end the quoted font name, the declaration or the style attribute
// it is placed in: Arial'; becomes Arial.
QString CssEscape(QString value) {
    value.remove(QLatin1Char('"')).remove(QLatin1Char('\'')).remove(QLatin1Char(';'));
    value.remove(QLatin1Char('<')).remove(QLatin1Char('>'));
    return value;
}

// <FONT COLOR SIZE FACE BGCOLOR> as a <span> with the same effect.
QString FontTagAsSpan(const QString& attributes) {
    // A value is captured in group 2, 3 or 4, depending on whether it has double quotes, single
    // quotes or none. The raw string needs its own delimiter because the pattern itself contains a
    // closing parenthesis followed by a quote.
    static const QRegularExpression kAttribute(
        QStringLiteral(R"re((\w+)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'>]+)))re"));
    QStringList style;
    for (auto it = kAttribute.globalMatch(attributes); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString name = match.captured(1).toLower();
        QString value = match.captured(2);
        if (value.isEmpty()) value = match.captured(3);
        if (value.isEmpty()) value = match.captured(4);
        if (name == QLatin1String("color") || name == QLatin1String("bgcolor")) {
            const QString html = MarkupColorToHtml(value);
            if (html.isEmpty()) continue;
            style << (name == QLatin1String("color") ? QStringLiteral("color:") : QStringLiteral("background-color:")) + html;
        } else if (name == QLatin1String("size")) {
            bool ok = false;
            const int points = value.trimmed().toInt(&ok);
            // Sizes outside 1 to 200 and values that are not whole numbers add no declaration, so
            // the text keeps the size around it.
            if (ok && points > 0 && points <= 200) style << QStringLiteral("font-size:%1pt").arg(points);
        } else if (name == QLatin1String("face")) {
            style << QStringLiteral("font-family:'%1'").arg(CssEscape(value));
        }
    }
    // A span is returned even when no attribute was usable, since the closing font tag will still
    // be turned into the end of a span.
    return QStringLiteral("<span style=\"%1\">").arg(style.join(QLatin1Char(';')));
}

}  // namespace

QString MarkupColorToHtml(const QString& value) {
    const QString text = value.trimmed();
    if (text.isEmpty()) return {};
    // The test for empty text above must come first, as at(0) needs a character. In the $BBGGRR
    // order, $0000FF is red and corresponds to #FF0000.
    if (text.startsWith(QLatin1Char('$')) || text.at(0).isDigit())
        return QString::fromLatin1(ColorToHtml(ColorFromText(text.toLatin1())));
    const QString tool = NamedToolColor(text);
    if (!tool.isEmpty()) return tool;
    const QColor color = QColor::fromString(text);
    return color.isValid() ? color.name().toUpper() : QString();
}

QString ItemHtmlToRichText(const QByteArray& markup) {
    static const QRegularExpression kFontTag(QStringLiteral(R"(<\s*(/?)\s*font\b([^>]*)>)"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QString text = DecodeCp1252(markup);
    QString out;
    out.reserve(text.size() + 64);
    qsizetype last = 0;
    for (auto it = kFontTag.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Copies the text between the previous tag and this one. With one letter, an 18-character
        // opening tag, another letter and a 7-character closing tag, last goes from 0 to 19 to 27.
        out += QStringView(text).mid(last, match.capturedStart() - last);
        out += match.captured(1).isEmpty() ? FontTagAsSpan(match.captured(2)) : QStringLiteral("</span>");
        last = match.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

}  // namespace veldan
