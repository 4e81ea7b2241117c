// The editors' side of their dialogs: a choice lands in the shown card, what the dialog
// stored is in the editor's lists afterwards however it closed, and the card list's order
// reaches the editor.
#include "frmCardBacks.h"
#include "frmCardList.h"
#include "frmCardType.h"
#include "frmCreate.h"
#include "smallcardfixture.h"

#include "modData.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <functional>

namespace {
// Fixture helpers that drive a dialog the editor opens modally, then read back what the editor
// shows.
class DialogCallers : public SmallCardFixture {
protected:
    // Runs `act` on the dialog once the editor has shown it modally; `act` must close it.
    template <class F> static void whenShown(FormInstance<F>& dialog, std::function<void(F&)> act) {
        // The zero-delay timer runs inside the modal event loop that the editor's click enters, so
        // `act` runs while the dialog is up. `dialog` is captured by reference and must outlive
        // that loop.
        QTimer::singleShot(0, [&dialog, act] {
            F* shown = dialog.ifLoaded();
            // Fails without acting if the timer fired while no dialog of that form was loaded and
            // visible.
            if (!shown || !shown->Visible()) {
                ADD_FAILURE() << "the dialog was not shown";
                return;
            }
            act(*shown);
            // Hiding a dialog that `act` left open ends the modal loop, so the click returns and
            // the test goes on instead of hanging.
            if (shown->Visible()) {
                ADD_FAILURE() << "the dialog is still open";
                shown->Hide();
            }
        });
    }

    // The user's click on the item with that key.
    static void clickItem(ListView& list, const QString& key) {
        ListItem* item = list.FindListItem(key);
        // ASSERT_NE in a void helper returns only from the helper; the calling test carries on,
        // and its later expectations report the effects.
        ASSERT_NE(item, nullptr) << key.toStdString();
        // The item is selected before the click handler runs, so the handler finds the same
        // selection a user's click would leave.
        list.setSelectedItem(item);
        list.ItemClick(*item);
    }

    static QStringList comboTexts(ComboBox& combo) {
        QStringList texts;
        // Reads the underlying Qt widget's items directly, which assumes the wrapper's widget is a
        // QComboBox.
        const auto* box = static_cast<QComboBox*>(combo.widget());
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }

    static qint64 selectedData(ComboBox& combo) {
        // Gives -1 when nothing is selected, so the result never equals a real type or back ID.
        return combo.ListIndex() < 0 ? -1 : combo.ItemData(combo.ListIndex());
    }
};

constexpr qint32 kEncounter = 1;
constexpr qint32 kTreasureRelic = 4;

TEST_F(DialogCallers, AChosenTypeTakesTheCornersButKeepsTheCardsNumber) {
    openNewSet(2);
    // The number 7 is set so that the test can show it survives the change of type.
    const qint32 card = insertCard(1, {{"CardTypeID", kEncounter}, {"Number", "7"}});
    FrmCard2nd& editor = frmCard2nd.get();
    whenShown<FrmCardType>(frmCardType, [](FrmCardType& dialog) {
        clickItem(dialog.lvType, QStringLiteral("CT%1").arg(kTreasureRelic));
        click(dialog.cmdOK);
    });
    // Blocks until the dialog closes; the lambda scheduled above runs during this call.
    click(editor.cmdGetType);

    EXPECT_FALSE(frmCardType.isLoaded());
    EXPECT_EQ(cardField(card, "CardTypeID").toLong(), kTreasureRelic);
    EXPECT_EQ(cardField(card, "Number").toText(), "7");
    EXPECT_EQ(editor.lblType[0].Caption(), "Treasure");
    EXPECT_EQ(editor.lblType[2].Caption(), "Relic");
    EXPECT_EQ(editor.lblNumber.Caption(), "7");
    EXPECT_EQ(selectedData(editor.cboType), kTreasureRelic);
    EXPECT_EQ(editor.cboNumber.Text(), "7"); // the combo's reselection wrote nothing
    // The lookup now holds every type, of every edition and language.
    const RecordsetPtr all = cnData->openSnapshot(QStringLiteral("SELECT CardTypeID FROM tblCardType"));
    // Compares against an unfiltered count of the whole table.
    EXPECT_EQ(rsCardType->recordCount(), all->recordCount());
}

TEST_F(DialogCallers, WhatADialogStoredIsListedAfterCancel) {
    openNewSet(2);
    const qint32 card = insertCard(1, {{"CardTypeID", kEncounter}});
    FrmCard2nd& editor = frmCard2nd.get();
    whenShown<FrmCardType>(frmCardType, [](FrmCardType& dialog) {
        dialog.txtUL.setText(QStringLiteral("Wyrm"));
        // cmdNew stores a new type in the database before Cancel closes the dialog; the card keeps
        // its old type, but the editor's combo lists the stored one as "Wyrm ()".
        click(dialog.cmdNew);
        click(dialog.cmdCancel);
    });
    click(editor.cmdGetType);

    EXPECT_EQ(cardField(card, "CardTypeID").toLong(), kEncounter);
    EXPECT_TRUE(comboTexts(editor.cboType).contains(QStringLiteral("Wyrm ()")));
    EXPECT_EQ(selectedData(editor.cboType), kEncounter);
}

TEST_F(DialogCallers, ABackAddedInTheThirdEditionEditorIsAThirdEditionBack) {
    openNewSet(3);
    const qint32 card = insertCard(1);
    FrmCard3rd& editor = frmCard3rd.get();
    // Writes a 161-pixel-wide bitmap, so picBack's width can later show that this picture reached
    // the editor.
    const QString picture = folder.file(QStringLiteral("sky.bmp"));
    {
        QFile file(picture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bmpBytes(161, 245, Qt::blue));
    }
    // Queues the answer that the open-file dialog raised by cmdLoadPic will return, so that no
    // file chooser waits for a user.
    folder.dialogs().answerOpenFile(picture);
    whenShown<FrmCardBacks>(frmCardBacks, [](FrmCardBacks& dialog) {
        dialog.txtBackText.setText(QStringLiteral("Sky"));
        click(dialog.cmdLoadPic);
        click(dialog.cmdNew);
        // The new back's ID is known only after cmdNew, and the list item's key "CB<id>" is built
        // from it.
        const RecordsetPtr added =
            cnData->openSnapshot(QStringLiteral("SELECT CardBackID FROM tblCardBack WHERE BackText = 'Sky'"));
        ASSERT_FALSE(added->eof());
        clickItem(dialog.lvCardBack, QStringLiteral("CB%1").arg(added->field("CardBackID").toLong()));
        click(dialog.cmdOK);
    });
    click(editor.cmdGetCardBack);

    const RecordsetPtr sky = cnData->openSnapshot(
        QStringLiteral("SELECT CardBackID, EditionID FROM tblCardBack WHERE BackText = 'Sky'"));
    ASSERT_FALSE(sky->eof());
    EXPECT_EQ(sky->field("EditionID").toLong(), 3);
    EXPECT_EQ(cardField(card, "CardBackID").toLong(), sky->field("CardBackID").toLong());
    EXPECT_TRUE(comboTexts(editor.cboCardBack).contains(QStringLiteral("Sky")));
    EXPECT_EQ(selectedData(editor.cboCardBack), sky->field("CardBackID").toLong());
    EXPECT_EQ(editor.picBack.Picture().width(), 161);
}

// However the list closes, the editor reads the new order and shows its card, or the one
// chosen; the position label counts the renumbered cards.
TEST_F(DialogCallers, TheEditorFollowsTheCardListsOrder) {
    openNewSet(2);
    // The gaps in the numbers 1, 5 and 9 show that the list renumbers the cards to 1, 2 and 3.
    const qint32 a = insertCard(1, {{"Title", "A"}});
    const qint32 b = insertCard(5, {{"Title", "B"}});
    const qint32 c = insertCard(9, {{"Title", "C"}});
    FrmCard2nd& editor = frmCard2nd.get();
    // Shows B, the second card, before the list opens.
    editor.cmdCardNav_Click(2); // B

    whenShown<FrmCardList>(frmCardList, [&](FrmCardList& dialog) {
        // Moving C up once puts it ahead of B, giving the order A, C, B.
        clickItem(dialog.lvCard, QStringLiteral("C%1").arg(c));
        click(dialog.cmdUp);
        click(dialog.cmdClose);
    });
    click(editor.cmdSort);
    EXPECT_FALSE(frmCardList.isLoaded());
    EXPECT_EQ(cards(), (std::vector<std::pair<int, QString>>{{1, "A"}, {2, "C"}, {3, "B"}}));
    // The editor still shows B, which is now third of three, hence "3 (3)".
    EXPECT_EQ(editor.shownCardID(), b);
    EXPECT_EQ(editor.lblCurrentCard.Caption(), "3 (3)");
    editor.cmdCardNav_Click(1);
    EXPECT_EQ(editor.shownCardID(), c); // the editor's order is the new one

    // So is the batch's, which numbers the cards in the shared recordset's order.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("out")));
    // With FileCardNr set, each file name carries the card's number, so the names below reveal the
    // order the batch used.
    setSetField("SaveTo", folder.file(QStringLiteral("out")));
    setSetField("FileCardNr", true);
    frmCreate->chk2ndCard.setValue(vbChecked);
    click(frmCreate->cmdCreate);
    frmCreate.unload();
    EXPECT_EQ(cards(), (std::vector<std::pair<int, QString>>{{1, "A"}, {2, "C"}, {3, "B"}}));
    EXPECT_EQ(QDir(folder.file(QStringLiteral("out"))).entryList(QDir::Files, QDir::Name),
              (QStringList{"C2 001 A.BMP", "C2 002 C.BMP", "C2 003 B.BMP"}));

    whenShown<FrmCardList>(frmCardList, [&](FrmCardList& dialog) {
        clickItem(dialog.lvCard, QStringLiteral("C%1").arg(a));
        // GoTo closes the list and makes the editor show A, now first of three.
        click(dialog.cmdGoTo);
    });
    click(editor.cmdSort);
    EXPECT_EQ(editor.shownCardID(), a);
    EXPECT_EQ(editor.lblCurrentCard.Caption(), "1 (3)");
}

TEST_F(DialogCallers, TheThirdEditionOffersNeitherTypeDialogNorCardList) {
    openNewSet(3);
    insertCard(1);
    FrmCard3rd& editor = frmCard3rd.get();
    EXPECT_FALSE(editor.cmdGetType.Visible());
    EXPECT_FALSE(editor.cmdSort.Visible());
    EXPECT_TRUE(editor.cmdGetCardBack.Visible());
}

// Another program holds the database: each dialog says so once and does not open (one that
// opened would read again as it closed), and the editor's lists stay as they were.
TEST_F(DialogCallers, UnderAnotherProgramsLockADialogSaysSoOnceAndDoesNotOpen) {
    openNewSet(2);
    insertCard(1);
    FrmCard2nd& editor = frmCard2nd.get();
    // Held so that pointer equality at the end shows that the lists were not replaced.
    const RecordsetPtr cardTypes = rsCardType;
    const RecordsetPtr cardBacks = rsCardBack;
    for (CommandButton* button :
         {&editor.cmdGetType, &editor.cmdGetCardBack, &editor.cmdSort, &editor.cmdStat}) {
        SCOPED_TRACE(button->Name().toStdString());
        const int messagesBefore = messageCount();
        // Posted before each click: if a dialog opens despite the lock, the lambda hides it so the
        // click returns.
        QTimer::singleShot(0, [] {
            if (QWidget* opened = QApplication::activeModalWidget()) opened->hide();
        });
        // A second connection holds an exclusive transaction on the same file for exactly the
        // length of the click.
        const std::shared_ptr<Connection> other = Connection::open(folder.databasePath());
        other->execute("BEGIN EXCLUSIVE");
        click(*button);
        other->execute("ROLLBACK");
        // Runs the posted hide if no modal loop took it, so that it cannot fire during the next
        // button's turn.
        QCoreApplication::processEvents();
        ASSERT_EQ(messageCount(), messagesBefore + 1);
        EXPECT_EQ(folder.dialogs().messages().back().prompt, "The database is in use by another program.");
    }
    EXPECT_EQ(rsCardType, cardTypes);
    EXPECT_EQ(rsCardBack, cardBacks);
}
} // namespace
