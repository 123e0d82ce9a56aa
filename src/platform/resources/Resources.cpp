#include "platform/resources/Resources.h"

#include <QDir>
#include <QFileInfo>

#include "platform/ui/StyleSheet.h"

static void initialiseCompiledResources() { Q_INIT_RESOURCE(resources); }

namespace fm::resources {

void initialise() {
    static const bool done = [] {
        initialiseCompiledResources();
        return true;
    }();
    (void)done;
}

QString iconPath(const QString& name) { return QStringLiteral(":/icons/") + name + QStringLiteral(".svg"); }

QStringList iconNames() {
    return {"Icon_R", "Icon_Akne", "Icon_Lippenstift", "Icon_A_Z", "Icon_CB", "Icon_Stern", "Icon_Haus",
            // the screens' buttons and the rows' pictures
            "Icon_Back", "Icon_Impressum", "Icon_NoAds", "icon_Stern_SW", "icon_Stern_F", "icon_Stift",
            "icon_Stift_R", "Icon_Bullet", "Icon_Bullet_klein", "Icon_CB_0", "Icon_CB_1", "Icon_Link",
            "Icon_Minus", "Icon_Minus_W"};
}

QString robotoFile(const QString& fileName) {
    static const QStringList folders = {
        QStringLiteral("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF"),
        QStringLiteral("/usr/share/fonts/truetype/roboto/unhinted"),
        QStringLiteral("/usr/share/fonts/truetype/roboto"),
        QStringLiteral("/usr/local/share/fonts/roboto"),
    };
    for (const auto& folder : folders) {
        const QString path = QDir(folder).filePath(fileName);
        if (QFileInfo::exists(path)) return path;
    }
    return {};
}

bool loadFonts() {
    static const bool loaded = [] {
        const QString regular = robotoFile(QStringLiteral("Roboto-Regular.ttf"));
        const QString bold = robotoFile(QStringLiteral("Roboto-Bold.ttf"));
        bool ok = !regular.isEmpty() && ui::FontRegistry::addFontFace(QStringLiteral("RobotoRegular"), regular, false);
        ok = !bold.isEmpty() && ui::FontRegistry::addFontFace(QStringLiteral("RobotoBold"), bold, true) && ok;
        return ok;
    }();
    return loaded;
}

}  // namespace fm::resources
