// GUI_PreferencesRootPanel: the preferences form, the four folder choosers, the language switch,
// the font dialog and the writing of the preferences file after each click.
#include "GUI_PreferencesRootPanel.h"

#include "COM_Integer.h"
#include "DICO_Dictionary.h"
#include "GUI_Action.h"
#include "GUI_Application.h"
#include "GUI_Button.h"
#include "GUI_Component.h"
#include "GUI_File.h"
#include "GUI_GridLayout.h"
#include "GUI_HBoxLayout.h"
#include "GUI_Label.h"
#include "GUI_LineEdit.h"
#include "GUI_RadioButton.h"
#include "GUI_RootVBoxLayout.h"
#include "GUI_RootWindow.h"

#include <QFont>
#include <QFontDialog>

#include <cstdio>

const unsigned char GUI_PreferencesRootPanel::COMPO_DICO_PATH_BUT = 0;
const unsigned char GUI_PreferencesRootPanel::COMPO_DOCU_PATH_BUT = 1;
const unsigned char GUI_PreferencesRootPanel::COMPO_ICON_PATH_BUT = 2;
const unsigned char GUI_PreferencesRootPanel::COMPO_FONT_BUT = 3;
const unsigned char GUI_PreferencesRootPanel::COMPO_LANG_BUT = 4;
const unsigned char GUI_PreferencesRootPanel::COMPO_WORK_PATH_BUT = 5;
const unsigned char GUI_PreferencesRootPanel::COMPO_OK = 6;
const unsigned char GUI_PreferencesRootPanel::COMPO_DICO_PATH_LE = 10;
const unsigned char GUI_PreferencesRootPanel::COMPO_DOCU_PATH_LE = 11;
const unsigned char GUI_PreferencesRootPanel::COMPO_ICON_PATH_LE = 12;
const unsigned char GUI_PreferencesRootPanel::COMPO_FONT_LE = 13;
const unsigned char GUI_PreferencesRootPanel::COMPO_WORK_PATH_LE = 14;

GUI_PreferencesRootPanel::GUI_PreferencesRootPanel(GUI_ParentWindow& window)
    : GUI_RootPanel(window) {
    initComponents();
}

GUI_PreferencesRootPanel::GUI_PreferencesRootPanel() {
    initComponents();
}

std::string GUI_PreferencesRootPanel::asFolder(const std::string& folder) {
    if (folder.empty() || folder.back() == '/')
        return folder;
    return folder + "/";
}

void GUI_PreferencesRootPanel::addValueRow(GUI_GridLayout& grid, int row, const std::string& label,
                                           unsigned char field, unsigned char button) {
    GUI_Label* name = GUI_Label::New(this, translate(label));
    GUI_LineEdit* value = GUI_LineEdit::New(*this, field);
    // Shown only: the values change through the "..." buttons.
    value->setEnabled(false);
    GUI_Button* choose = GUI_Button::New(*this, button, translate("..."));
    grid.addToComponents(*name, row, 0);
    grid.addToComponents(*value, row, 1);
    grid.addToComponents(*choose, row, 2);
    // The grid keeps what it places.
    name->Delete();
    value->Delete();
    choose->Delete();
}

void GUI_PreferencesRootPanel::initComponents() {
    setType("GUI_PreferencesRootPanel");
    GUI_RootVBoxLayout* main = GUI_RootVBoxLayout::New(*this);
    GUI_GridLayout* grid = GUI_GridLayout::New(6, 3, 12);
    main->addToChildren(*grid);
    grid->Delete();

    addValueRow(*grid, 0, "Dictionary Path", COMPO_DICO_PATH_LE, COMPO_DICO_PATH_BUT);
    GUI_RadioButton* french = GUI_RadioButton::New(*this, COMPO_LANG_BUT);
    french->setLabel(translate("Français"));
    grid->addToComponents(*french, 1, 1);
    french->Delete();
    addValueRow(*grid, 2, "Working Path", COMPO_WORK_PATH_LE, COMPO_WORK_PATH_BUT);
    addValueRow(*grid, 3, "Icons Path", COMPO_ICON_PATH_LE, COMPO_ICON_PATH_BUT);
    addValueRow(*grid, 4, "Document Path", COMPO_DOCU_PATH_LE, COMPO_DOCU_PATH_BUT);
    addValueRow(*grid, 5, "Font Style", COMPO_FONT_LE, COMPO_FONT_BUT);

    // The spacers on both sides keep Ok centred below the grid.
    GUI_HBoxLayout* buttons = GUI_HBoxLayout::New();
    buttons->addSpacer(30);
    GUI_Button* ok = GUI_Button::New(*this, COMPO_OK, translate("Ok"));
    buttons->addToComponents(*ok);
    ok->Delete();
    buttons->addSpacer(30);
    main->addToChildren(*buttons);
    buttons->Delete();
    main->Delete();

    updateValues();
}

void GUI_PreferencesRootPanel::showValue(unsigned char field, const std::string& value) {
    if (auto* edit = dynamic_cast<GUI_LineEdit*>(getComponent(field)))
        edit->setValue(value);
}

void GUI_PreferencesRootPanel::updateValues() {
    showValue(COMPO_DICO_PATH_LE, GUI_Application::TRANSLATOR_PATH);
    showValue(COMPO_DOCU_PATH_LE, GUI_Application::DOC_PATH);
    showValue(COMPO_ICON_PATH_LE, GUI_Action::ICONS_PATH);
    if (auto* french = dynamic_cast<GUI_ActionComponent*>(getComponent(COMPO_LANG_BUT)))
        french->setValue(
            COM_Integer::toString(std::int32_t(getLang() == DICO_Dictionary::LANG_FR ? 1 : 0)));
    showValue(COMPO_WORK_PATH_LE, GUI_Application::WORKING_PATH);
    const std::string font = getFontName();
    showValue(COMPO_FONT_LE, font.empty() ? translate("default font") : font);
    GUI_RootPanel::updateValues();
}

void GUI_PreferencesRootPanel::componentClicked(GUI_ActionComponent& compo) {
    const unsigned char id = compo.getFlagId();
    const std::string value = compo.getValue();
    // Ok closes the window, which lets go of the window and of this panel while the click is
    // still being handled: both stay until the event loop is back.
    GUI_ParentWindow* window = mWindow;
    addReference(this);
    if (window != nullptr)
        window->addReference(this);

    switch (id) {
    case COMPO_DICO_PATH_BUT:
        setDicoPath();
        break;
    case COMPO_DOCU_PATH_BUT:
        setDocuPath();
        break;
    case COMPO_ICON_PATH_BUT:
        setIconsPath();
        break;
    case COMPO_FONT_BUT:
        setFont();
        break;
    case COMPO_LANG_BUT:
        setLang(value);
        break;
    case COMPO_WORK_PATH_BUT:
        setWorkingPath();
        break;
    default:
        break;
    }
    updateValues();

    // The file holds every value shown after each click, a cancelled chooser and Ok included.
    GUI_RootWindow* root = window != nullptr ? window->getRoot() : nullptr;
    if (root != nullptr && root->getApplication() != nullptr)
        root->getApplication()->savePreferences();

    if (id == COMPO_OK && window != nullptr)
        window->close(false);

    if (window != nullptr)
        releasePin(*window, this);
    releasePin(*this, this);
}

void GUI_PreferencesRootPanel::choosePath(std::string& folder, const std::string& title,
                                          const std::string& text) {
    const std::string chosen =
        GUI_File::selectPath(mWindow, folder, translate(title), translate(text));
    if (!chosen.empty())
        folder = asFolder(chosen);
}

void GUI_PreferencesRootPanel::setDicoPath() {
    // Folders only, although the caption speaks of the dictionary file: the file keeps its
    // name and is read from the chosen folder at the next start.
    choosePath(GUI_Application::TRANSLATOR_PATH, "Translator Path Selection",
               "Choose the dictionary file");
}

void GUI_PreferencesRootPanel::setWorkingPath() {
    choosePath(GUI_Application::WORKING_PATH, "Working Path Selection", "Choose the working path");
}

void GUI_PreferencesRootPanel::setIconsPath() {
    // Commands and components read their icons from the same folder.
    std::string icons = GUI_Action::ICONS_PATH;
    choosePath(icons, "Icons Path Selection", "Choose the icons path");
    GUI_Action::ICONS_PATH = icons;
    GUI_Component::ICONS_PATH = icons;
}

void GUI_PreferencesRootPanel::setDocuPath() {
    choosePath(GUI_Application::DOC_PATH, "Document Path Selection", "Choose the document path");
}

void GUI_PreferencesRootPanel::setLang(std::string value) {
    // The texts on screen keep their language; what is built from now on takes the new one.
    GUI_Object::setLang(COM_Integer::parseInt(value) != 0 ? DICO_Dictionary::LANG_FR
                                                          : DICO_Dictionary::LANG_EN);
}

void GUI_PreferencesRootPanel::setFont() {
    GUI_RootWindow* root = mWindow != nullptr ? mWindow->getRoot() : nullptr;
    QFontDialog dialog(root != nullptr ? root->font() : QFont(), nullptr);
    applyDefaultFont(dialog);
    if (execDialog(dialog) != QDialog::Accepted)
        return;
    const std::string font = toTString(dialog.selectedFont().toString());
    setFontName(font);
    if (root != nullptr)
        root->setFont(font);
    std::printf("%s\n", font.c_str());
}
