#pragma once
// A small CSS-like style-sheet loader.
//
//   /* comment */
//   @font-face { src: url("/path/Roboto-Bold.ttf"); fontFamily: RobotoBold; fontWeight: bold; }
//   ActionBar { chromeColor: #2E7D32; titleAlign: center; skinClass: ActionBarIOS7; }
//   ActionBar #titleDisplay, .Liste_Titel { fontSize: 40; fontFamily: RobotoBold }
//
// Property names may be written "font-size" or "fontSize". Values: numbers, #RRGGBB or
// 0xRRGGBB colours (stored as QColor for properties whose name ends in "Color" or is "color"),
// quoted or bare texts, true/false.
// A sheet with a syntax error, an unknown at-rule, or an @font-face file that cannot be
// loaded is refused as a whole: nothing of it is applied and the error says where.

#include <QString>
#include <QVariant>
#include <map>

namespace fm::ui {

class StyleSheet {
public:
    // What a load gave: true when applied; otherwise the error (line and cause).
    struct Result {
        bool ok = false;
        QString error;
        explicit operator bool() const { return ok; }
    };
    [[nodiscard]] static Result load(const QString& text, QString* error = nullptr);
    [[nodiscard]] static Result loadFile(const QString& path, QString* error = nullptr);
};

// Family names given by @font-face (or registered directly) mapped to the real family and
// weight of the loaded font file, so "RobotoBold" picks the bold Roboto face.
class FontRegistry {
public:
    struct Face {
        QString family;     // real family name of the loaded file
        bool bold = false;
    };
    // Loads the file through QFontDatabase::addApplicationFont; false when it cannot be read.
    static bool addFontFace(const QString& alias, const QString& path, bool bold);
    static bool resolve(const QString& alias, Face& out);
    static void clear();
};

}  // namespace fm::ui
