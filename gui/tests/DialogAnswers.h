// Answers for the modal-dialog seam, so that no test waits for a click: the framework's and the
// application's fixtures both hand their dialogs to these.
#pragma once

#include "GUI_Object.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QString>
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace DialogAnswers {
using Answer = std::function<void(QDialog&)>;

/// Every dialog shown is handed to answer instead of the user and counted in shown.
inline void answerEach(int& shown, Answer answer) {
    GUI_Object::setDialogAnswerer([&shown, answer](QDialog& dialog) {
        ++shown;
        answer(dialog);
    });
}

/// Each dialog shown gets the next answer of the list, and is counted in shown; dialogs beyond
/// the list are rejected.
inline void answerInTurn(int& shown, std::vector<Answer> answers) {
    auto queue = std::make_shared<std::vector<Answer>>(std::move(answers));
    GUI_Object::setDialogAnswerer([&shown, queue](QDialog& dialog) {
        const auto index = static_cast<std::size_t>(shown++);
        if (index < queue->size())
            (*queue)[index](dialog);
        else
            dialog.reject();
    });
}

/// Clicks the button that shows text (a failure of the test when there is none).
inline Answer clickButton(const QString& text) {
    return [text](QDialog& dialog) {
        dialog.show();
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
            if (button->text() == text) {
                button->click();
                return;
            }
        ADD_FAILURE() << "no button " << text.toStdString();
    };
}

inline Answer pressKey(int key) {
    return [key](QDialog& dialog) {
        dialog.show();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&dialog, &press);
    };
}

inline Answer closeBox() {
    return [](QDialog& dialog) {
        dialog.show();
        dialog.close();
    };
}

/// Selects name in a file dialog and accepts it as its own button would.
inline Answer chooseFile(const QString& name) {
    return [name](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        ASSERT_NE(files, nullptr);
        files->selectFile(name);
        static_cast<QDialog&>(*files).accept();
    };
}

inline Answer reject() {
    return [](QDialog& dialog) { dialog.reject(); };
}
} // namespace DialogAnswers
