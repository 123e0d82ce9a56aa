#pragma once
// One application density for the whole app. Every size in code (font sizes, paddings,
// widths, heights) is given in units of that density; the layer turns units into device
// pixels with one global scale factor = device dpi / application dpi.

namespace fm::ui {

class Density {
public:
    static constexpr double applicationDpi = 320.0;

    // Device pixels per unit. 1.0 until set.
    static double scale();
    // Sets the factor directly. Values that are not finite or not > 0 are refused (false).
    // Existing controls are told (a styleChanged for all styles) and measure and lay out again.
    static bool setScale(double s);
    // scale = dpi / applicationDpi; same refusal rule as setScale.
    static bool setDeviceDpi(double dpi);
    static double deviceDpi();

    static double toPx(double units) { return units * scale(); }
    static int toPxRounded(double units);
    static double toUnits(double px) { return px / scale(); }
};

}  // namespace fm::ui
