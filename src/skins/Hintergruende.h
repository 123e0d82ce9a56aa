#pragma once
// The skins' artwork classes (SVGs under skins/Backgrounds, embedded as
// resources) by name.

#include <QString>
#include <QStringList>

namespace fm::hintergrund {

inline const QString actionBar = QStringLiteral("ActionBarBackground320");
inline const QString buttonUp = QStringLiteral("Button_UP_320");
inline const QString buttonDown = QStringLiteral("Button_Down_320");
inline const QString ersterReiterNormal = QStringLiteral("ErsterReiter_Normal");
inline const QString ersterReiterGedrueckt = QStringLiteral("ErsterReiter_Gedrueckt");
inline const QString ersterReiterGewaehlt = QStringLiteral("ErsterReiter_Gewaehlt");
inline const QString reiterNormal = QStringLiteral("Reiter_Normal");
inline const QString reiterGedrueckt = QStringLiteral("Reiter_Gedrueckt");
inline const QString reiterGewaehlt = QStringLiteral("Reiter_Gewaehlt");
inline const QString spinnerBackground = QStringLiteral("SpinnerListContainerBackground_320");
inline const QString spinnerShadow = QStringLiteral("SpinnerListContainerShadow_320");
inline const QString spinnerSelectionIndicator = QStringLiteral("SpinnerListContainerSelectionIndicator_320");

// Every artwork class, in the order above.
QStringList alle();

// Registers every artwork class with the layer's artwork registry; false
// when one of them could not be read.
bool registriere();

}  // namespace fm::hintergrund
