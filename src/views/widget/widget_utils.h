#pragma once
// Small layout helpers.

class QWidget;

namespace zestiva {

class WidgetUtils {
public:
    // An empty box `height` high, used as a vertical gap in a column.
    static QWidget *verticalBox(int height, QWidget *parent = nullptr);
};

}  // namespace zestiva
