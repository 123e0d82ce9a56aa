#pragma once
// A small CSS-like style-sheet loader.
//
//   /* comment */
//   @namespace s "library://ns.adobe.com/flex/spark";     (ignored)
//   @font-face { src: url("/path/Roboto-Bold.ttf"); fontFamily: RobotoBold; fontWeight: bold; }
//   s|ActionBar { chromeColor: #2E7D32; titleAlign: center; skinClass: ClassReference("ActionBarIOS7"); }
//   ActionBar #titleDisplay, .Liste_Titel { fontSize: 40; fontFamily: RobotoBold }
//
// Property names may be written "font-size" or "fontSize". Values: numbers, #RRGGBB or
// 0xRRGGBB colours (stored as QColor for properties whose name ends in "Color" or is "color"),
// quoted or bare texts, true/false, ClassReference("a.b.Name") (stored as "Name").
// A sheet with a syntax error, or whose @font-face file cannot be loaded, is refused as a
// whole: nothing of it is applied and the error text says where.

#include <QString>
#include <QVariant>
#include <map>

namespace fm::ui {

class StyleSheet {
public:
    static bool load(const QString& text, QString* error = nullptr);
    static bool loadFile(const QString& path, QString* error = nullptr);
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
