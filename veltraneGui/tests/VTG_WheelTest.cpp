// The mouse wheel over the parameters window, in English and in French: rolled to scroll a
// page, it changes no spin box or choice list that passes under the pointer, and so no value
// of the model; the box the user has given the keyboard focus still steps with it.
#include "AtomsTest.h"

#include "DICO_Dictionary.h"
#include "GUI_TabPanel.h"
#include "TestScreen.h"
#include "VTG_NumericalDataBlochPanel.h"
#include "VTG_NumericalDataMilieuPanel.h"
#include "VTG_PhysicalDataMaxwellPanel.h"
#include "VT_1DMaxwell.h"
#include "VT_1DMilieu.h"
#include "VT_IncidentFields.h"
#include "Wheel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <memory>

namespace {
class WheelOverTheParameters : public AtomsTest,
                               public ::testing::WithParamInterface<unsigned char> {
protected:
    void SetUp() override {
        mScreen = std::make_unique<TestScreen>(1280, 800);
        AtomsTest::SetUp();
        closeWindow();
        GUI_Object::setLang(GetParam());
        openWindow();
        // Lower than its pages, as a user may leave it: both pages scroll.
        window->resize(window->width(), 420);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    void TearDown() override {
        AtomsTest::TearDown();
        mScreen.reset();
    }
    GUI_TabPanel& tabs() const {
        return dynamic_cast<GUI_TabPanel&>(*window->getPanel()->getChild(0));
    }

    std::unique_ptr<TestScreen> mScreen;
};

TEST_P(WheelOverTheParameters, StepsOnlyTheFocusedBoxAndElseScrollsThePage) {
    using NB = VTG_NumericalDataBlochPanel;
    const struct {
        const char* name;
        int page;
        std::function<GUI_ParentPanel&()> panel;
        unsigned char id;
        std::function<unsigned long()> stored;
        /// The roll that steps the box when it has the focus, and what it stores then.
        int notches;
        unsigned long stepped;
    } cases[] = {
        {"field dimension", 0, [&]() -> GUI_ParentPanel& { return physical(1); },
         VTG_PhysicalDataMaxwellPanel::COMPO_DIMENSION, [&] { return maxwell().getDimension(); }, 1,
         2},
        {"incident pulse", 0, [&]() -> GUI_ParentPanel& { return physical(1); },
         VTG_PhysicalDataMaxwellPanel::COMPO_CB_IF,
         [&] { return static_cast<unsigned long>(pulse().getIncidentFieldsType()); }, -1,
         pulse().getIncidentFieldsType() + 1UL},
        {"points per wave length", 1, [&]() -> GUI_ParentPanel& { return numerical(0); },
         VTG_NumericalDataMilieuPanel::COMPO_SB_DISCR,
         [&] { return milieu().getDiscretizationNumber(); }, 1,
         milieu().getDiscretizationNumber() + 1},
        {"numerical method", 1, [&]() -> GUI_ParentPanel& { return numerical(2); },
         NB::COMPO_CB_METHOD, [&] { return static_cast<unsigned long>(problem->getMethod()); }, -1,
         problem->getMethod() + 1UL},
    };
    for (const auto& c : cases) {
        withModel([] {});
        window->resize(window->width(), 420);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << c.name;
        tabs().setCurrentIndex(c.page);
        QScrollArea* view = tabs().viewOf(c.page);
        ASSERT_NE(view, nullptr);
        auto& box = dynamic_cast<QWidget&>(component(c.panel(), c.id));
        QCoreApplication::processEvents();
        ASSERT_GT(view->verticalScrollBar()->maximum(), 0)
            << c.name << ": the page does not scroll";
        const unsigned long before = c.stored();
        const unsigned long method = problem->getMethod();

        // Without the focus, both ways: the box and the model stay, and the page scrolls
        // where it has room to.
        int moves = 0;
        for (const int notches : {-1, 1, 1, -1}) {
            view->ensureWidgetVisible(&box);
            QCoreApplication::processEvents();
            QScrollBar& bar = *view->verticalScrollBar();
            const int scrolled = bar.value();
            Wheel::roll(box, notches);
            QCoreApplication::processEvents();
            EXPECT_EQ(c.stored(), before) << c.name << " " << notches;
            EXPECT_EQ(problem->getMethod(), method) << c.name << " " << notches;
            EXPECT_FALSE(box.hasFocus()) << c.name << " " << notches;
            const bool room = notches < 0 ? scrolled < bar.maximum() : scrolled > 0;
            if (room) {
                EXPECT_NE(bar.value(), scrolled) << c.name << " " << notches << ": no scroll";
                ++moves;
            }
        }
        EXPECT_GT(moves, 0) << c.name;

        // Given the focus by the user, the box steps and the page stays.
        view->ensureWidgetVisible(&box);
        QCoreApplication::processEvents();
        box.setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(box.hasFocus()) << c.name;
        const int scrolled = view->verticalScrollBar()->value();
        Wheel::roll(box, c.notches);
        EXPECT_EQ(c.stored(), c.stepped) << c.name;
        EXPECT_EQ(view->verticalScrollBar()->value(), scrolled) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(InBothLanguages, WheelOverTheParameters,
                         ::testing::Values(DICO_Dictionary::LANG_EN, DICO_Dictionary::LANG_FR));
} // namespace
