#pragma once
// The app's own skins and their artwork.

#include <QStringList>

namespace fm {

// Registers the artwork and every skin of the app with the toolkit layer.
// Runs once; later calls do nothing. False when some artwork was missing.
bool registriereSkins();

// The names of the app's skins.
QStringList skinNamen();

}  // namespace fm
