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
    return {"Icon_R", "Icon_Akne", "Icon_Lippenstift", "Icon_A_Z", "Icon_CB", "Icon_Stern", "Icon_Haus"};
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
