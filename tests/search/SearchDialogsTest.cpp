/*
 * Runs the search dialogs without a user and checks their layout, their wording and the value each
 * way of leaving them gives. A step queued with onNext acts on the dialog while exec has it open,
 * so the queueing has to come first. The value is read from the dialog object after exec has
 * returned. The tests that loop show one object again and again, so state left by one showing is
 * what the next starts from.
 */
#include "platform/widgets/EditorControl.h"
#include "search/ChRemp.h"
#include "search/Confirm.h"
#include "search/SearchCont.h"
#include "tests/support/FormChecks.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedDialogHost.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace qb::test {
namespace {

TEST(SearchDialogs, EveryControlFitsAndIsNamed) {
    EditorControl editor;
    ChRemp chRemp(editor);
    Confirm confirm;
    SearchCont searchCont;
    for (QDialog* d : std::initializer_list<QDialog*>{&chRemp, &confirm, &searchCont}) {
        SCOPED_TRACE(d->objectName().toStdString());
        d->show();
        EXPECT_EQ(layoutFaults(*d), QStringList());
        EXPECT_EQ(unnamedControls(*d), QStringList());
    }
}

TEST(ConfirmDialog, EachOptionGivesItsReplyAndTheLastChoiceStays) {
    Confirm confirm;
    EXPECT_EQ(confirm.windowTitle(), "Search/Replace Confirm");
    // Before it is ever shown the dialog already replies 4, in step with Option[3] being checked.
    EXPECT_EQ(confirm.reply(), 4);
    EXPECT_TRUE(confirm.Option[3]->isChecked());
    EXPECT_EQ(confirm.Command3D1->text(), "OK");
    const struct {
        int index;
        const char* caption;
        qint16 reply;
    } options[] = {{0, "YES, replace the text.", 1},
                   {1, "NO, don't replace the text.", 2},
                   {2, "Replace ONE instance, then stop.", 3},
                   {3, "Replace ALL instances.", 4},
                   {4, "CANCEL the replace operation.", 0}};
    ScriptedDialogHost host;
    // The reply is the index plus one up to index 3, but 0 for index 4, so neither can stand for
    // the other.
    for (const auto& o : options) {
        SCOPED_TRACE(o.caption);
        EXPECT_EQ(confirm.Option[o.index]->text(), o.caption);
        EXPECT_EQ(confirm.Option[o.index]->objectName(), QString("Option%1").arg(o.index));
        host.onNext("Confirm", [&](QDialog& d) {
            confirm.Option[o.index]->click();
            click(d, "Command3D1");
        });
        EXPECT_EQ(host.exec(confirm), QDialog::Accepted);
        EXPECT_EQ(confirm.reply(), o.reply);
        // Shown again, the same option is still chosen and OK gives the same reply.
        host.onNext("Confirm", [](QDialog& d) { click(d, "Command3D1"); });
        host.exec(confirm);
        EXPECT_TRUE(confirm.Option[o.index]->isChecked());
        EXPECT_EQ(confirm.reply(), o.reply);
    }
}

TEST(ConfirmDialog, ClosingItOtherwiseCancelsTheReplace) {
    Confirm confirm;
    ScriptedDialogHost host;
    // Option 0 followed by OK would give 1. Without OK the choice must not count: the reply
    // becomes 0 and the check moves to Option[4].
    host.onNext("Confirm", [&](QDialog&) { confirm.Option[0]->click(); });
    host.exec(confirm); // left open: closed as Escape would
    EXPECT_EQ(confirm.reply(), 0);
    EXPECT_TRUE(confirm.Option[4]->isChecked());
}

TEST(SearchContDialog, ContinueAndCancelGiveTheAnswer) {
    SearchCont dialog;
    EXPECT_EQ(dialog.windowTitle(), "Search...");
    EXPECT_EQ(dialog.Command3D1->text(), "Continue");
    EXPECT_EQ(dialog.Command3D2->text(), "Cancel");
    EXPECT_FALSE(dialog.Image1->pixmap().isNull());
    ScriptedDialogHost host;
    const struct {
        const char* button;
        qint16 answer;
    } cases[] = {{"Command3D1", 1}, {"Command3D2", 0}, {"Command3D1", 1}, {nullptr, 0}};
    // The order matters: the answers run 1, 0, 1, 0, so no case can pass on the value left by the
    // one before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button ? c.button : "closed");
        host.onNext("SearchCont", [&](QDialog& d) {
            if (c.button != nullptr) {
                click(d, c.button);
            }
            // Only a click has to hide the dialog at once, within the step; in the null case the
            // dialog may still be open here.
            EXPECT_FALSE(c.button != nullptr && d.isVisible());
        });
        host.exec(dialog);
        EXPECT_EQ(dialog.answer(), c.answer);
    }
}

} // namespace
} // namespace qb::test
