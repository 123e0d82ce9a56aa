/*
 * Holds the application's one factor from units to pixels; a changed scale is stored before
 * StyleManager::notifyAll runs, so whoever reacts to that call already reads the new value.
 */
#include "platform/ui/Density.h"

#include "platform/ui/Style.h"

#include <cmath>

namespace fm::ui {

namespace {
double g_scale = 1.0;
}

double Density::scale() { return g_scale; }

bool Density::setScale(double s) {
    if (!std::isfinite(s) || s <= 0) return false;
    if (s == g_scale) return true;
    g_scale = s;
    StyleManager::instance().notifyAll();
    return true;
}

bool Density::setDeviceDpi(double dpi) { return setScale(dpi / applicationDpi); }

double Density::deviceDpi() { return g_scale * applicationDpi; }

int Density::toPxRounded(double units) { return int(std::lround(units * g_scale)); }

}  // namespace fm::ui
