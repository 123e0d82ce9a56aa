// The `fennimar` executable: screenshots of the emulated devices, the state
// it leaves in the store when it quits, and rendering one screen to a PNG.
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/ui/frame/ViewRegistry.h"
#include "views/AppKontext.h"

#include "TestSupport.h"
#include "views/Screens.h"

namespace fm::test {
namespace {

// Starts the app executable as a child process and checks what it leaves behind: its exit code,
// its error text, a PNG and the store folder. The last test needs no child process and draws a
// single screen through renderScreenToPng. Images go to a fixed output folder and outlive the run,
// whereas each store lives in a temporary folder.
QString outputDir() {
    const QString dir = QStringLiteral(FENNIMAR_TEST_OUTPUT_DIR "/screenshots");
    QDir().mkpath(dir);
    return dir;
}

int runApp(const QStringList& args, QString* errors = nullptr) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Lets the child run on a machine without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(FENNIMAR_EXECUTABLE), args);
    // Also false when the program cannot be started. That, a timeout after 60 seconds and a crash
    // all give -1, which no test expects; `errors` is filled only if the process finished.
    if (!p.waitForFinished(60000)) {
        p.kill();
        return -1;
    }
    if (errors) *errors = QString::fromLocal8Bit(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

class ScreenshotTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ScreenshotTest, RendersTheDeviceAtItsResolutionAndKeepsTheState) {
    const EmulatedDevice d = device(GetParam());
    QTemporaryDir store;
    ASSERT_TRUE(store.isValid());
    const QString file = outputDir() + "/" + GetParam() + ".png";
    // A picture left by an earlier run would otherwise pass the checks even if this run wrote
    // none.
    QFile::remove(file);
    QString errors;
    ASSERT_EQ(runApp({"--device", GetParam(), "--store", store.path(), "--screenshot", file}, &errors), 0)
        << errors.toStdString();
    QImage image(file);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(d.profile.widthPx, d.profile.heightPx));
    // The strip at the top is free (white); below it something is drawn.
    EXPECT_EQ(image.pixelColor(d.profile.widthPx / 2, 2), QColor(Qt::white));

    // Opened only after runApp has returned, so it reads what the ended process left on disk.
    persistenzManager after(store.path().toStdString());
    EXPECT_TRUE(after.getRecord("_navigatorState").has_value()) << "saved when the app quit";
    // Only `ipad` counts as a tablet here; `tablet7` is expected to store `telefon`.
    EXPECT_EQ(after.getText("geraeteKlasse"), d.profile.name == "ipad" ? "tablet" : "telefon");
}

INSTANTIATE_TEST_SUITE_P(Profiles, ScreenshotTest, ::testing::Values("phone", "tablet7"));

TEST(Runner, UnknownDeviceIsRefused) {
    QTemporaryDir store;
    QString errors;
    // 2 is the app's own exit code for a bad device, distinct from the -1 with which runApp
    // reports a failed run.
    EXPECT_EQ(runApp({"--device", "toaster", "--store", store.path()}, &errors), 2);
    EXPECT_TRUE(errors.contains("toaster"));
}

TEST(Runner, RendersOneScreenToAPng) {
    ui::ViewRegistry registry;
    registriereScreens(registry);
    QTemporaryDir store;
    AppKontext kontext;
    kontext.store.emplace(store.path().toStdString());
    const QString file = outputDir() + "/ViewsInGruppe-Kategorien.png";
    QFile::remove(file);
    const EmulatedDevice d = device("phone");
    ASSERT_TRUE(renderScreenToPng(registry, kontext, "ViewsInGruppe", Record{{"ViewGruppeID", "Kategorien"}}, d, file));
    EXPECT_EQ(QImage(file).size(), QSize(720, 1280));
    // An unregistered screen name must be reported as false.
    EXPECT_FALSE(renderScreenToPng(registry, kontext, "GibtEsNicht", Record{}, d, outputDir() + "/nichts.png"));
}

}  // namespace
}  // namespace fm::test
