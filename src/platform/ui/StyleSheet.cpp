/*
 * Loads CSS-like style sheets into the style manager and keeps a table that maps font aliases to
 * loaded font families. load() strips the comments, collects all rules and fonts in pending lists,
 * then registers the fonts and last sets the rules one value at a time. A syntax error therefore
 * ends the load before any font or rule has been touched. The text of each value becomes a colour,
 * number, Boolean or string in convert(), according to its form and the property's name.
 */
#include "platform/ui/StyleSheet.h"

#include "platform/ui/Style.h"

#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <vector>

namespace fm::ui {

// ---------------------------------------------------------------- fonts

namespace {
// The flags tell which faces are filled. addFontFace() sets one of them right after creating an
// entry, so an entry in the table has at least one face; resolve() relies on this.
struct AliasFaces {
    bool hasRegular = false, hasBold = false;
    FontRegistry::Face regular, bold;
};
QHash<QString, AliasFaces>& aliases() {
    static QHash<QString, AliasFaces> a;
    return a;
}
// Font path to family name. A file is added to the font database once, however many aliases use
// it.
QHash<QString, QString>& loadedFiles() {
    static QHash<QString, QString> f;
    return f;
}
}  // namespace

bool FontRegistry::addFontFace(const QString& alias, const QString& path, bool bold) {
    if (alias.isEmpty()) return false;
    QString family = loadedFiles().value(path);
    if (family.isEmpty()) {
        if (!QFile::exists(path)) return false;
        int id = QFontDatabase::addApplicationFont(path);
        if (id < 0) return false;
        const QStringList fams = QFontDatabase::applicationFontFamilies(id);
        if (fams.isEmpty()) return false;
        // A file may hold several families; the first one stands for the file.
        family = fams.first();
        loadedFiles().insert(path, family);
    }
    // Regular and bold arrive in separate calls and meet in one entry; a second face of the same
    // weight replaces the first.
    AliasFaces& a = aliases()[alias];
    Face f{family, bold};
    if (bold) {
        a.bold = f;
        a.hasBold = true;
    } else {
        a.regular = f;
        a.hasRegular = true;
    }
    StyleManager::instance().notifyAll();
    return true;
}

// out.bold is also an input: it says which weight is wanted. If that face is missing, the other
// one is returned with its own bold flag, so asking for bold where only a regular face exists
// gives bold = false. An unknown alias leaves out unchanged.
bool FontRegistry::resolve(const QString& alias, Face& out) {
    auto it = aliases().find(alias);
    if (it == aliases().end()) return false;
    if (out.bold && it->hasBold) out = it->bold;
    else if (!out.bold && it->hasRegular) out = it->regular;
    else out = it->hasRegular ? it->regular : it->bold;
    return true;
}

// The list of loaded files is kept, so registering the same path again reuses its family. No
// control is notified here.
void FontRegistry::clear() { aliases().clear(); }

// ---------------------------------------------------------------- parser

namespace {

// The name is already in camel case; the value is still raw text, converted when the rule is set.
struct Decl {
    QString name, value;
};
// One block with its comma-separated selectors; each declaration is later set on each of them.
struct PendingRule {
    QStringList selectors;
    std::vector<Decl> decls;
};
struct PendingFont {
    QString alias, path;
    bool bold = false;
};

QString stripComments(const QString& in, bool& ok) {
    QString out;
    out.reserve(in.size());
    ok = true;
    for (int i = 0; i < in.size();) {
        if (in[i] == QLatin1Char('/') && i + 1 < in.size() && in[i + 1] == QLatin1Char('*')) {
            int end = in.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0) {
                ok = false;
                return out;
            }
            // The space keeps the words on both sides of a comment apart.
            out += QLatin1Char(' ');
            i = end + 2;
        } else {
            out += in[i++];
        }
    }
    return out;
}

// "font-size" becomes "fontSize", while "fontSize" stays as it is, so both spellings reach the
// same style.
QString camel(const QString& name) {
    QString out;
    bool up = false;
    for (QChar c : name.trimmed()) {
        if (c == QLatin1Char('-')) {
            up = true;
            continue;
        }
        out += up ? c.toUpper() : c;
        up = false;
    }
    return out;
}

// Splits at `sep` outside quotes and parentheses.
QStringList splitTop(const QString& s, QChar sep) {
    QStringList parts;
    QString cur;
    int depth = 0;
    // Null outside quotes, otherwise the mark that opened them; only the same mark closes them, so
    // "it's" in double quotes stays whole.
    QChar quote;
    for (QChar c : s) {
        if (!quote.isNull()) {
            cur += c;
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) quote = c;
        else if (c == QLatin1Char('(')) ++depth;
        else if (c == QLatin1Char(')')) --depth;
        if (c == sep && depth == 0) {
            parts << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last piece is added even when empty, so there is at least one part, and "a;" gives "a"
    // and "".
    parts << cur;
    return parts;
}

// Takes off one pair of equal quotes. A single quote mark alone is shorter than two characters and
// stays.
QString unquote(QString s) {
    s = s.trimmed();
    if (s.size() >= 2 && (s.front() == QLatin1Char('"') || s.front() == QLatin1Char('\'')) && s.back() == s.front())
        return s.mid(1, s.size() - 2);
    return s;
}

QString funcArg(const QString& v, const QString& fname) {
    // fname("arg") -> arg
    QString t = v.trimmed();
    if (!t.startsWith(fname + QLatin1Char('('), Qt::CaseInsensitive) || !t.endsWith(QLatin1Char(')'))) return {};
    // For url("a.ttf"), 12 characters long, this takes 12 - 3 - 2 = 7 characters from position 4,
    // which is "a.ttf" with its quotes.
    return unquote(t.mid(fname.size() + 1, t.size() - fname.size() - 2));
}

// Decides whether a hex value is stored as a colour or as a number. The case matters:
// "backgroundColor" counts, "backgroundcolor" does not.
bool isColorProp(const QString& p) { return p == QLatin1String("color") || p.endsWith(QLatin1String("Color")); }

// The tests run from the most specific form to plain text, and their order matters: a quoted "12"
// is caught before the number test and stays text.
QVariant convert(const QString& prop, const QString& raw) {
    QString v = raw.trimmed();
    if (v.startsWith(QLatin1String("url("), Qt::CaseInsensitive)) return funcArg(v, QStringLiteral("url"));
    const QStringList items = splitTop(v, QLatin1Char(','));
    // Lists are stored as one text with the quotes removed: "My Font", serif becomes My Font,
    // serif.
    if (items.size() > 1) {
        QStringList out;
        for (const QString& i : items) out << unquote(i);
        return out.join(QStringLiteral(", "));
    }
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\''))) return unquote(v);
    if (v.startsWith(QLatin1Char('#')) || v.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        QString hex = v.startsWith(QLatin1Char('#')) ? v.mid(1) : v.mid(2);
        bool ok = false;
        uint n = hex.toUInt(&ok, 16);
        // After '#', three or six digits are needed; other lengths fall through and end as text.
        // #FF0000 gives opaque red for "color" but the number 16711680 for a property that is not
        // a colour.
        if (ok && (hex.size() == 6 || hex.size() == 3 || !v.startsWith(QLatin1Char('#')))) {
            if (hex.size() == 3) {
                QColor c(QLatin1Char('#') + hex);
                return isColorProp(prop) ? QVariant(c) : QVariant(double(c.rgb() & 0xFFFFFF));
            }
            if (isColorProp(prop)) return QColor::fromRgb(QRgb(n | 0xFF000000u));
            return double(n);
        }
    }
    if (v == QLatin1String("true")) return true;
    if (v == QLatin1String("false")) return false;
    QString num = v;
    // Pixels are the plain unit, so "12px" and "12" both give 12.0.
    if (num.endsWith(QLatin1String("px"))) num.chop(2);
    bool ok = false;
    double d = num.toDouble(&ok);
    if (ok) return d;
    return v;
}

bool parseBlock(const QString& body, std::vector<Decl>& out, QString& err) {
    for (const QString& part : splitTop(body, QLatin1Char(';'))) {
        // Empty pieces are allowed, so a trailing or doubled ';' does no harm.
        if (part.trimmed().isEmpty()) continue;
        // The first colon separates name and value; later ones belong to the value.
        int colon = part.indexOf(QLatin1Char(':'));
        if (colon <= 0) {
            err = QStringLiteral("declaration without ':' near \"%1\"").arg(part.trimmed());
            return false;
        }
        QString name = camel(part.left(colon));
        QString value = part.mid(colon + 1).trimmed();
        if (name.isEmpty() || value.isEmpty()) {
            err = QStringLiteral("empty name or value near \"%1\"").arg(part.trimmed());
            return false;
        }
        out.push_back({name, value});
    }
    return true;
}

int lineOf(const QString& s, int pos) { return int(s.left(pos).count(QLatin1Char('\n'))) + 1; }

}  // namespace

StyleSheet::Result StyleSheet::load(const QString& text, QString* error) {
    QString err;
    // Fills the optional error text and the result with the same message; error may be null.
    auto fail = [&](const QString& e) {
        if (error) *error = e;
        return Result{false, e};
    };
    bool ok = true;
    const QString s = stripComments(text, ok);
    if (!ok) return fail(QStringLiteral("unterminated comment"));

    std::vector<PendingRule> rules;
    std::vector<PendingFont> fonts;
    int i = 0;
    const int n = int(s.size());
    // Each pass starts at the beginning of a rule or at-rule and takes in one whole block, leaving
    // i behind its '}'.
    while (true) {
        while (i < n && s[i].isSpace()) ++i;
        if (i >= n) break;
        if (s[i] == QLatin1Char('@')) {
            int j = i + 1;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('-'))) ++j;
            QString kw = s.mid(i + 1, j - i - 1);
            if (kw == QLatin1String("font-face")) {
                int open = s.indexOf(QLatin1Char('{'), j);
                int close = open < 0 ? -1 : s.indexOf(QLatin1Char('}'), open);
                // The last test allows nothing but blanks between the keyword and '{'.
                if (open < 0 || close < 0 || !s.mid(j, open - j).trimmed().isEmpty())
                    return fail(QStringLiteral("line %1: bad @font-face").arg(lineOf(s, i)));
                std::vector<Decl> decls;
                if (!parseBlock(s.mid(open + 1, close - open - 1), decls, err))
                    return fail(QStringLiteral("line %1: %2").arg(lineOf(s, open)).arg(err));
                PendingFont f;
                for (const Decl& d : decls) {
                    if (d.name == QLatin1String("src")) {
                        // A format hint may follow the file: for url("a.ttf") format("truetype")
                        // the first piece counts. Without url(), the whole value is the path,
                        // blanks included.
                        QString first = splitTop(d.value, QLatin1Char(' ')).value(0);
                        QString u = funcArg(first, QStringLiteral("url"));
                        f.path = u.isEmpty() ? unquote(d.value) : u;
                    } else if (d.name == QLatin1String("fontFamily")) {
                        f.alias = unquote(d.value);
                    } else if (d.name == QLatin1String("fontWeight")) {
                        // Any value other than "bold", in whatever case, registers the regular
                        // face.
                        f.bold = unquote(d.value).compare(QLatin1String("bold"), Qt::CaseInsensitive) == 0;
                    }
                }
                if (f.alias.isEmpty() || f.path.isEmpty())
                    return fail(QStringLiteral("line %1: @font-face needs src and fontFamily").arg(lineOf(s, i)));
                fonts.push_back(f);
                i = close + 1;
            } else {
                return fail(QStringLiteral("line %1: unknown at-rule @%2").arg(lineOf(s, i)).arg(kw));
            }
            continue;
        }
        int open = s.indexOf(QLatin1Char('{'), i);
        if (open < 0) return fail(QStringLiteral("line %1: '{' expected").arg(lineOf(s, i)));
        int close = s.indexOf(QLatin1Char('}'), open);
        if (close < 0) return fail(QStringLiteral("line %1: '}' expected").arg(lineOf(s, open)));
        // The block ends at the first '}', so a '{' inside it also reveals a rule whose closing
        // brace was forgotten.
        if (s.mid(open + 1, close - open - 1).contains(QLatin1Char('{')))
            return fail(QStringLiteral("line %1: nested '{'").arg(lineOf(s, open)));
        PendingRule r;
        for (const QString& sel : s.mid(i, open - i).split(QLatin1Char(','))) {
            // Checked while parsing, so the setStyle() calls at the end cannot fail on a selector.
            // The empty piece left by a trailing comma is refused as well.
            if (!Selector::parse(sel).valid)
                return fail(QStringLiteral("line %1: bad selector \"%2\"").arg(lineOf(s, i)).arg(sel.trimmed()));
            r.selectors << sel.trimmed();
        }
        if (!parseBlock(s.mid(open + 1, close - open - 1), r.decls, err))
            return fail(QStringLiteral("line %1: %2").arg(lineOf(s, open)).arg(err));
        rules.push_back(std::move(r));
        i = close + 1;
    }
    // All files are looked for before the first is registered, so a missing one stops the load
    // with no font added.
    for (const PendingFont& f : fonts)
        if (!QFile::exists(f.path)) return fail(QStringLiteral("font file not found: %1").arg(f.path));
    for (const PendingFont& f : fonts)
        if (!FontRegistry::addFontFace(f.alias, f.path, f.bold))
            return fail(QStringLiteral("font file cannot be loaded: %1").arg(f.path));
    StyleManager& sm = StyleManager::instance();
    // Rules are set in the order of the text, so a later one gets the higher order number and wins
    // at equal specificity; if a block names a property twice, the last value stays. The fonts
    // come before this, so an alias can be resolved when the controls are told.
    for (const PendingRule& r : rules)
        for (const QString& sel : r.selectors)
            for (const Decl& d : r.decls) sm.setStyle(sel, d.name, convert(d.name, d.value));
    if (error) error->clear();
    return Result{true, {}};
}

StyleSheet::Result StyleSheet::loadFile(const QString& path, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        const QString e = QStringLiteral("cannot read %1").arg(path);
        if (error) *error = e;
        return Result{false, e};
    }
    // The file is read as UTF-8. load() also clears or fills the error text from here on.
    return load(QString::fromUtf8(f.readAll()), error);
}

}  // namespace fm::ui
