#pragma once
// Embedded resources: the tab icons (SVG, compiled in) and the app's two
// fonts, Roboto regular and bold, loaded from the system's Roboto package
// under the family names "RobotoRegular" and "RobotoBold".

#include <QString>
#include <QStringList>

namespace fm::resources {

// Makes the compiled-in resources available; safe to call more than once.
void initialise();

// ":/icons/<name>.svg" for an embedded icon such as "Icon_Haus".
QString iconPath(const QString& name);
// The names of the embedded icons.
QStringList iconNames();

// The Roboto file `fileName` (e.g. "Roboto-Bold.ttf") in the first folder
// that has it; "" when none does.
QString robotoFile(const QString& fileName);

// Starts reading the system's font configuration on a worker thread, so that
// it is read by the time the first font is loaded. Called first thing in
// main, it runs while the application object, the store and the screens are
// set up. Does nothing where the fonts need no configuration read.
void prepareFonts();

// Registers "RobotoRegular" and "RobotoBold" (after what prepareFonts
// started has finished). False when a font file is missing; the app then
// draws with the default font.
bool loadFonts();

}  // namespace fm::resources
