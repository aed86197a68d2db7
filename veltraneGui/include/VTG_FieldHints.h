// VTG_FieldHints: the tool tips of the number fields of the parameters window and of its
// frequencies window, each telling the quantity and its unit as the manual's table of
// parameters does.
#pragma once

class QWidget;

class VTG_FieldHints {
public:
    /// Every number field under the window takes its translated hint as its tool tip.
    static void apply(QWidget& window);
};
