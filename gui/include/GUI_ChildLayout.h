// GUI_ChildLayout: a layout nested in another one; built free and adopted by its parent's
// addToChildren, after which each holds one counted reference on the other.
#pragma once

#include "GUI_ParentLayout.h"

class GUI_ChildLayout : public GUI_ParentLayout {
public:
    void setParent(GUI_ParentLayout& parent);
    void setParent(GUI_ParentLayout* parent);
    /// Also takes the toolkit layout out of its parent's.
    void resetParent();
    virtual GUI_ParentLayout* getParent() const { return mParent; }
    /// The parent's root; null while the layout has no parent.
    GUI_RootLayout* getRoot() override;

protected:
    GUI_ChildLayout();
    ~GUI_ChildLayout() override = default;

    GUI_ParentLayout* mParent = nullptr;
};
