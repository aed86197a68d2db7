// VTG_Application: start-up settings, preferences and the main window.
#include "VTG_Application.h"

#include "GUI_Action.h"
#include "GUI_Component.h"
#include "VTG_MainWindow.h"

unsigned char VTG_Application::languageOf(const std::string& languageCode) {
    return languageCode.find("fr") != std::string::npos ? 1 : 0;
}

void VTG_Application::setUp(const std::string& dataRoot, const std::string& languageCode) {
    TRANSLATOR_PATH = dataRoot + "/linguist/";
    DOC_FILE = "index.html";
    DOC_ABOUT = "about.txt";
    DOC_PATH = dataRoot + "/doc/Veltrane/com/ovr/veltraneGui/html/";
    GUI_Action::ICONS_PATH = dataRoot + "/icons/";
    GUI_Component::ICONS_PATH = dataRoot + "/icons/";
    // The language first: loading the dictionary replaces its words and keeps its language.
    setLang(languageOf(languageCode));
    setDictionaryFile(dataRoot + "/linguist/dictionary.xml");
}

VTG_Application::VTG_Application(int argc, char** argv) : GUI_Application(argc, argv) {
    setType("VTG_Application");
    if (argc > 1 && argv[1] != nullptr)
        loadPreferences(argv[1]);
    initComponents();
}

VTG_Application::~VTG_Application() = default;

unsigned long VTG_Application::getInverseAgregatedObjectsCount() const {
    return mMainWindow != nullptr ? 1 : 0;
}

void VTG_Application::resetInverseAgregatedObjects() {
    resetMainWindow();
}

void VTG_Application::initComponents() {
    VTG_MainWindow* window =
        VTG_MainWindow::New(GUI_Object::translate("Veltrane Simulation"), false);
    setMainWindow(window);
    // The working path as the preferences left it; no saving file: no project is open.
    window->setSavingPath(WORKING_PATH);
    window->Delete();
}
