// GUI_TextEdit: the rich-text edit component of the text window. Its value is the whole
// document as rich-text markup; every change of the text reports it to its panel.
#pragma once

#include "GUI_ActionComponent.h"

#include <QTextEdit>

#include <string>

class GUI_ParentPanel;

class GUI_TextEdit : public QTextEdit, public GUI_ActionComponent {
    Q_OBJECT

public:
    static GUI_TextEdit* New() { return new GUI_TextEdit(); }
    static GUI_TextEdit* New(GUI_ParentPanel& parent, const unsigned char& id) {
        return new GUI_TextEdit(parent, id);
    }
    /// Null builds the parentless edit, with id.
    static GUI_TextEdit* New(GUI_ParentPanel* parent, const unsigned char& id);

    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

    /// Serves the framework and the toolkit alike.
    void setEnabled(bool enabled) override;
    /// The whole text becomes value, read as rich-text markup (UTF-8).
    void setValue(const std::string& value) override;
    /// The whole text as rich-text markup (UTF-8).
    std::string getValue() const override;

public slots:
    void toDo() override;

protected:
    GUI_TextEdit();
    /// A toolkit child of the panel's widget, not yet in a layout: the panel places it.
    GUI_TextEdit(GUI_ParentPanel& parent, const unsigned char& flag);
    ~GUI_TextEdit() override;

    void initComponents();
};
