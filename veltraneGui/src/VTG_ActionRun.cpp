// VTG_ActionRun: label, icon and work of the Run command, and the texts of its outcome.
#include "VTG_ActionRun.h"

#include "GUI_Application.h"
#include "GUI_File.h"
#include "GUI_Message.h"
#include "VTG_MainWindow.h"
#include "VTG_ProjectFiles.h"
#include "VTG_RunProgress.h"
#include "VTG_VisualizationWindow.h"
#include "VT_Problem.h"
#include "VT_ResultFiles.h"

#include <cstdio>

VTG_ActionRun::VTG_ActionRun() {
    initComponents();
}

VTG_ActionRun::VTG_ActionRun(GUI_ParentWindow& win) : GUI_Action(&win) {
    initComponents();
}

void VTG_ActionRun::initComponents() {
    setType("VTG_ActionRun");
    setLabel(translate("&Run"));
    setIcon("cheval.png");
}

std::string VTG_ActionRun::reasonText(const VT_RunReason& reason) {
    return reason.toString([](const std::string& key) { return translate(key); });
}

VTG_ActionRun::Outcome VTG_ActionRun::outcome(int status, const std::string& reason,
                                              const VT_RunReason& translatable) {
    if (status >= 0)
        return {translate("Information") + "!", translate("Execution succeeds") + ".", false};
    const std::string failure = translate("Execution Failure") + "!";
    if (status == VT_Problem::RABBI_FREQUENCY_ERROR)
        return {failure,
                translate("Rabi Frequency is null") + " \n (" +
                    translate("The maximum value of the polarization is null") + ").",
                true};
    // The engine names what the user has to change: a folder, a value, a method, a level count.
    if (!translatable.empty())
        return {failure, reasonText(translatable), true};
    if (reason.empty())
        return {failure, translate("Unknown Reason") + ".", true};
    return {failure, translate(reason), true};
}

std::string VTG_ActionRun::backupFileName(const std::string& modelFileName) {
    return VTG_ProjectFiles::isPlainFileName(modelFileName) ? modelFileName + "~" : "";
}

void VTG_ActionRun::toDo() {
    GUI_ParentWindow* window = getWindow();
    auto* main = dynamic_cast<VTG_MainWindow*>(window != nullptr ? window->getRoot() : nullptr);
    GUI_Application* application = main != nullptr ? main->getApplication() : nullptr;
    COM_Object* model = application != nullptr ? application->getModel() : nullptr;
    auto* problem = model != nullptr && model->instanceOf("VT_Problem")
                        ? dynamic_cast<VT_Problem*>(model)
                        : nullptr;
    if (problem == nullptr)
        return;
    // The run holds the problem: a command chosen meanwhile cannot free it.
    problem->addReference(this);

    // A model that the engine refuses before building anything is not run: the backup and the
    // results of the last run stay as they are.
    if (const int refused = problem->checkBeforeRun(); refused < 0) {
        const Outcome shown =
            outcome(refused, problem->getRunReason(), problem->getTranslatableRunReason());
        problem->subReference(this);
        GUI_Message::printFailure(shown.messageType, shown.message);
        GUI_Action::toDo();
        return;
    }

    // The backup is written where the program was started, as it stands before this run.
    const std::string backup = backupFileName(main->getModelFileName());
    if (backup.empty())
        std::printf("the model file name %s is not a plain file name: no backup is written.\n",
                    main->getModelFileName().c_str());
    else
        main->saveModelFile(backup);
    GUI_File::removeFiles(main->getSavingPath(), VT_ResultFiles::resultsPattern());
    problem->setSavingPath(main->getSavingPath());

    VTG_RunProgress* progress =
        VTG_RunProgress::New(*main, static_cast<int>(problem->getMaxTimeStepsNumber()));
    main->update();
    const int status = problem->run(*progress);
    progress->Delete();
    // The run has written a new probe list, or removed the old one.
    VTG_VisualizationWindow::readProbesOfWindows(*main);
    const Outcome shown =
        outcome(status, problem->getRunReason(), problem->getTranslatableRunReason());
    problem->subReference(this);

    if (shown.failure)
        GUI_Message::printFailure(shown.messageType, shown.message);
    else
        GUI_Message::printMessage(shown.messageType, shown.message);
    GUI_Action::toDo();
}
