// GUI_EditorPanel: what the matrix and vector editors share: the counted hold on the edited
// model object, the guard that tells the panel's own refreshes from the user's edits, the
// framed grid with its dimension spin boxes, and sizes refused when they cannot be allocated.
#pragma once

#include "GUI_FramePanel.h"
#include "GUI_RootHBoxLayout.h"
#include "GUI_RootPanel.h"

#include <cstdint>
#include <cstdio>
#include <new>
#include <string>

class GUI_Label;
class GUI_ParentWindow;
class GUI_RootGridLayout;
class GUI_Table;

class GUI_EditorPanel : public GUI_FramePanel {
    Q_OBJECT

public:
    /// The id of the table in both editors.
    static constexpr unsigned char TABLE_ID = 0;

    GUI_Table* getTable() const;

    /// The editor windows' content: a root panel on window, a row layout on it, and the
    /// editor Panel over model (without a model for null).
    template <class Panel, class Model>
    static void fillWindow(GUI_ParentWindow& window, Model* model, bool showDim) {
        GUI_RootPanel* root = GUI_RootPanel::New(window);
        GUI_RootHBoxLayout* layout = GUI_RootHBoxLayout::New(*root);
        Panel* panel =
            model != nullptr ? Panel::New(*root, *model, showDim) : Panel::New(*root, showDim);
        layout->addPanel(panel);
        panel->Delete();
        layout->Delete();
        root->Delete();
    }

protected:
    explicit GUI_EditorPanel(bool showDim);
    GUI_EditorPanel(GUI_ParentPanel& parentPanel, bool showDim);
    ~GUI_EditorPanel() override = default;

    /// A plain box frame without a line and the root grid of rows x 2 cells (margin 11,
    /// spacing 6); the caller drops its reference on the grid once it has filled it.
    GUI_RootGridLayout* initGrid(int rows);
    /// A row of the grid: the label text and a spin box of that id, range 1 to 100000. The
    /// label is returned; its layout owns it.
    GUI_Label* addDimension(GUI_RootGridLayout& grid, int row, const std::string& text,
                            unsigned char id);
    /// The table of columns x 1 cells in the given row of the grid; the layout owns it.
    GUI_Table* addTable(GUI_RootGridLayout& grid, int row, int columns);
    /// The spin box's number; 0 without that spin box.
    int getSpinValue(unsigned char id) const;
    /// Shows a dimension in the spin box, if present. The spin box reports that change back,
    /// as a refresh: with two spin boxes, the first one set would otherwise resize the model
    /// with the other one's old number.
    void setSpinValue(unsigned char id, std::uint32_t value);

    /// True for a user's edit of the table's cell (then the table names the cell); false for a
    /// mere move of its current cell, which must never write a value back.
    static bool isCellEdit(GUI_ActionComponent& component);
    /// The panel is writing its own widgets: their reports are not the user's.
    bool isRefreshing() const { return mRefreshing > 0; }
    /// Marks a refresh for the life of the object.
    class Refreshing {
    public:
        explicit Refreshing(GUI_EditorPanel& panel) : mPanel(panel) { ++mPanel.mRefreshing; }
        ~Refreshing() { --mPanel.mRefreshing; }
        Refreshing(const Refreshing&) = delete;
        Refreshing& operator=(const Refreshing&) = delete;

    private:
        GUI_EditorPanel& mPanel;
    };

    /// held becomes model, with one counted reference (the panel as referrer); false, and
    /// nothing done, when model is already held.
    template <class Model> bool holdModel(Model*& held, Model& model) {
        if (&model == held)
            return false;
        releaseModel(held);
        held = &model;
        model.addReference(this);
        return true;
    }
    /// Cleared first: the release may free the object.
    template <class Model> void releaseModel(Model*& held) {
        if (held == nullptr)
            return;
        Model* old = held;
        held = nullptr;
        old->subReference(this);
    }
    /// Releases the model and empties the table.
    template <class Model> void resetModel(Model*& held) {
        if (held == nullptr)
            return;
        releaseModel(held);
        clearTable();
    }

    /// Runs resize; a size whose elements cannot be allocated is refused, with the line
    /// "not enough memory for " what ".", and the model keeps its size and elements.
    template <class Resize> static void resizeOrRefuse(Resize resize, const std::string& what) {
        try {
            resize();
        } catch (const std::bad_alloc&) {
            std::printf("not enough memory for %s.\n", what.c_str());
            std::fflush(stdout);
        }
    }
    /// The line "action unknown !" and the id.
    static void reportUnknown(unsigned char id);

    bool mShowDim = false;

private:
    void clearTable();

    int mRefreshing = 0;
};
