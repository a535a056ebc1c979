#pragma once
// The narrow-window test: screens show their narrow pages when the window's drawing area is
// less than 768 logical pixels wide.

class QWidget;

namespace zestiva {

class ResponsiveWidget {
public:
    static constexpr int kWideFrom = 768;
    // True when the window that holds `context` is narrower than 768.
    static bool isSmallScreen(const QWidget *context);
    static bool isSmallScreenWidth(int width) { return width < kWideFrom; }
};

}  // namespace zestiva
