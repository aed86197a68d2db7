// GUI_NewProjectPanel: the form, the proposal from the main window's project folder, and the
// creation of the project folder.
#include "GUI_NewProjectPanel.h"

#include "GUI_Button.h"
#include "GUI_File.h"
#include "GUI_HBoxLayout.h"
#include "GUI_Label.h"
#include "GUI_LineEdit.h"
#include "GUI_MenuPanel.h"
#include "GUI_Message.h"
#include "GUI_NewProjectWindow.h"
#include "GUI_RootGridLayout.h"
#include "GUI_RootWindow.h"

#include <QDir>

#include <cstdio>
#include <vector>

namespace {
const char* const PROJECT_FILE = "project.vtp";
} // namespace

GUI_NewProjectPanel::GUI_NewProjectPanel(GUI_ParentWindow& parent) : GUI_RootPanel(parent) {
    setType("GUI_NewProjectPanel");
    initComponents();
}

GUI_NewProjectPanel::GUI_NewProjectPanel() {
    setType("GUI_NewProjectPanel");
    initComponents();
}

void GUI_NewProjectPanel::initComponents() {
    GUI_RootGridLayout* grid = GUI_RootGridLayout::New(*this, 2, 2, 6, 6);
    GUI_Label* dirLabel = GUI_Label::New(this, translate("Project Directory"));
    GUI_Label* nameLabel = GUI_Label::New(this, translate("Project Name"));
    GUI_LineEdit* dir = GUI_LineEdit::New(*this, COMPO_DIR);
    dir->setMinimumSize(200, 20);
    // Filled by the program and by Browse only.
    dir->setEnabled(false);
    GUI_Button* browse = GUI_Button::New(*this, COMPO_BROWSE, translate("Browse"));
    GUI_LineEdit* name = GUI_LineEdit::New(*this, COMPO_NAME);
    name->setMinimumSize(100, 20);
    GUI_Button* ok = GUI_Button::New(*this, COMPO_OK, translate("OK"));
    GUI_Button* cancel = GUI_Button::New(*this, COMPO_CANCEL, translate("Cancel"));

    GUI_HBoxLayout* dirBox = GUI_HBoxLayout::New();
    GUI_HBoxLayout* nameBox = GUI_HBoxLayout::New();
    grid->addToComponents(*dirLabel, 0, 0);
    grid->addToComponents(*nameLabel, 1, 0);
    grid->addToChildren(*dirBox, 0, 1);
    grid->addToChildren(*nameBox, 1, 1);
    dirBox->addToComponents(*dir);
    dirBox->addToComponents(*browse);
    nameBox->addToComponents(*name);
    nameBox->addToComponents(*ok);
    nameBox->addToComponents(*cancel);

    // The layouts keep what they place.
    for (COM_Object* object : std::vector<COM_Object*>{dirLabel, nameLabel, dir, browse, name, ok,
                                                       cancel, dirBox, nameBox, grid})
        object->Delete();
    updateValues();
}

GUI_RootWindow* GUI_NewProjectPanel::getMainWindow() {
    return mWindow != nullptr ? mWindow->getRoot() : nullptr;
}

GUI_LineEdit* GUI_NewProjectPanel::getField(unsigned char id) const {
    return dynamic_cast<GUI_LineEdit*>(getComponent(id));
}

void GUI_NewProjectPanel::updateValues() {
    GUI_RootWindow* main = getMainWindow();
    GUI_LineEdit* dir = getField(COMPO_DIR);
    GUI_LineEdit* name = getField(COMPO_NAME);
    if (main != nullptr && dir != nullptr && name != nullptr) {
        QDir folder(toQFileName(main->getSavingPath()));
        if (main->getSavingFile().empty()) {
            // No project open: the saving path is the working folder, where a new project goes
            // under a name still to be given.
            name->setValue("");
        } else {
            name->setValue(toTFileName(folder.dirName()));
            folder.cdUp();
        }
        QString parent = QDir::cleanPath(folder.absolutePath());
        if (!parent.endsWith(QLatin1Char('/')))
            parent += QLatin1Char('/');
        dir->setValue(toTFileName(parent));
    }
    GUI_RootPanel::updateValues();
}

bool GUI_NewProjectPanel::createProject() {
    GUI_RootWindow* main = getMainWindow();
    GUI_LineEdit* dir = getField(COMPO_DIR);
    GUI_LineEdit* field = getField(COMPO_NAME);
    if (dir == nullptr || field == nullptr)
        return false;
    const std::string folder = dir->getValue();
    const std::string name = field->getValue();
    // The project goes into the chosen folder itself: a name that leads elsewhere would create
    // or overwrite a project outside it.
    const bool inFolder = name.find('/') == std::string::npos && name != "." && name != "..";
    const QDir parent(toQFileName(folder));
    if (name.empty() || !inFolder || !parent.mkdir(toQFileName(name))) {
        GUI_Message::printInformation(translate("Warning"),
                                      translate("The Project already exists") + "!\n" +
                                          translate("Choose another project name"));
        return false;
    }
    if (main == nullptr)
        return true;
    // Joined as paths: the folder may come without its final separator.
    const std::string path = toTFileName(parent.filePath(toQFileName(name))) + "/";
    const std::string oldPath = main->getSavingPath();
    const std::string oldFile = main->getSavingFile();
    auto* dialog = dynamic_cast<GUI_NewProjectWindow*>(mWindow);
    if (dialog != nullptr && dialog->isSaveAsMode()) {
        // The open project, model included, moves to the new folder; the main window still
        // knows the old folder, from which it takes the run's result files.
        main->saveAs(path, PROJECT_FILE);
    } else {
        // createFile takes the folder itself, so that it still knows the open project's.
        main->createFile(path, PROJECT_FILE);
        // A main window that could not make the project there is back in its own folder.
        if (main->getSavingPath() == path)
            main->saveAs(path, PROJECT_FILE);
    }
    if (!main->saveFailed() && main->getSavingPath() == path)
        return true;
    // The main window told why. The open project stays where it was, and the folder made here
    // goes, emptied by the failed save, so that the same name can be given again.
    main->setSavingPath(oldPath);
    main->setSavingFile(oldFile);
    parent.rmdir(toQFileName(name));
    return false;
}

void GUI_NewProjectPanel::componentClicked(GUI_ActionComponent& compo) {
    GUI_RootWindow* main = getMainWindow();
    GUI_ParentWindow* dialog = mWindow;
    // Closing the dialog lets go of the window and of this panel while we still run.
    addReference(this);
    if (dialog != nullptr)
        dialog->addReference(this);

    switch (compo.getFlagId()) {
    case COMPO_BROWSE:
        if (GUI_LineEdit* dir = getField(COMPO_DIR)) {
            const std::string chosen = GUI_File::selectPath(
                main, dir->getValue(), translate(dialog != nullptr ? dialog->getName() : ""),
                translate("Choose the Project Directory"));
            if (!chosen.empty()) {
                dir->setValue(chosen);
                dir->resize(dir->sizeHint());
            }
        }
        break;
    case COMPO_OK:
        if (createProject() && dialog != nullptr)
            dialog->close(false);
        break;
    case COMPO_CANCEL:
        if (dialog != nullptr)
            dialog->close(false);
        break;
    default:
        std::printf("action unknown !%d\n", int(compo.getFlagId()));
        break;
    }
    // The commands that need a project folder follow the new saving path.
    if (main != nullptr && main->getMenu() != nullptr)
        main->getMenu()->updateStateMenus();

    if (dialog != nullptr)
        releasePin(*dialog, this);
    releasePin(*this, this);
}
