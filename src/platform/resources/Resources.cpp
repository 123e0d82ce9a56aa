/*
 * Makes the compiled-in icons available and registers the two Roboto faces from the system's font
 * folders. Function-local statics run each setup step once, and later calls reuse its result. With
 * fontconfig, prepareFonts starts a worker that loadFonts joins before registering a font, so the
 * head start is gained only if prepareFonts is called first.
 */
#include "platform/resources/Resources.h"

#include <QDir>
#include <QFileInfo>

#include "platform/ui/StyleSheet.h"

#include <thread>

#ifdef FM_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

// Q_INIT_RESOURCE cannot be used inside a namespace, hence this wrapper at global scope.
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
    // Folder order decides when several hold the file.
    for (const auto& folder : folders) {
        const QString path = QDir(folder).filePath(fileName);
        if (QFileInfo::exists(path)) return path;
    }
    return {};
}

namespace {
// The worker that reads the font configuration; joined before the first font
// is loaded, or at exit when none is.
struct FontPreparation {
    std::thread worker;
    void wait() {
        // Not joinable when no worker was started or it was already joined, so waiting twice does
        // no harm.
        if (worker.joinable()) worker.join();
    }
    // Destroying a std::thread that is still joinable would end the program through
    // std::terminate.
    ~FontPreparation() { wait(); }
};
FontPreparation& fontPreparation() {
    static FontPreparation preparation;
    return preparation;
}
}  // namespace

void prepareFonts() {
#ifdef FM_HAVE_FONTCONFIG
    // Reading the configuration is safe from any thread; Qt finds it read.
    static const bool started = [] {
        fontPreparation().worker = std::thread([] { FcInit(); });
        return true;
    }();
    (void)started;
#endif
}

bool loadFonts() {
    // A failure is kept too: fonts installed later are not picked up until the next start.
    static const bool loaded = [] {
        fontPreparation().wait();
        const QString regular = robotoFile(QStringLiteral("Roboto-Regular.ttf"));
        const QString bold = robotoFile(QStringLiteral("Roboto-Bold.ttf"));
        bool ok = !regular.isEmpty() && ui::FontRegistry::addFontFace(QStringLiteral("RobotoRegular"), regular, false);
        // `ok` stands last so that the bold face is registered even when the regular one failed.
        ok = !bold.isEmpty() && ui::FontRegistry::addFontFace(QStringLiteral("RobotoBold"), bold, true) && ok;
        return ok;
    }();
    return loaded;
}

}  // namespace fm::resources
