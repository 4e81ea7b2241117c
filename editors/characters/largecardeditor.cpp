/*
 * Edits the open set's large cards one at a time. OpenLargeCardRecordset loads the set's cards
 * into rsLargeCard, and m_shown tracks which row is shown. Navigating redraws the preview with
 * DrawLargeCard and then fills the edit controls from the row. Edits in those controls are written
 * back to that row through m_shown. bLoading is shared between the filling and the Change
 * handlers, so filling the controls never writes back the values it has just shown.
 */
#include "largecardeditor.h"

#include "frmCard.h"
#include "frmMaster.h"
#include "layoutsteps.h"
#include "modData.h"
#include "rowlookup.h"
#include "storedvalues.h"

#include "forms/loadingscope.h"
#include "runtime/app.h"
#include "runtime/conversions.h"
#include "runtime/vberror.h"

#include <algorithm>

namespace {
// Where the frame stands, and where the handle stands when no picture is used.
constexpr double kFrameTop = 8;
// Frame height in card pixels, used whenever the frame does not take the picture's height.
constexpr double kFrameHeight = 238;
// Left of the size handle when the card uses no picture, so the text column starts near the card's
// edge.
constexpr double kHandleWithoutPicture = 5;

// Titles of the message boxes raised by adding and deleting.
const QString kAddTitle = QStringLiteral("New large card");
const QString kDeleteTitle = QStringLiteral("Delete large card");
} // namespace

// m_shown is given the card recordset member, the table and its key column, so its numbering,
// navigation and deleting work on tblLargeCard by LargeCardID.
LargeCardEditor::LargeCardEditor()
    : m_shown(rsLargeCard, QStringLiteral("tblLargeCard"), QStringLiteral("LargeCardID")) {
    cmdCardAdd.Click = [this] { cmdCardAdd_Click(); };
    cmdCardDelete.Click = [this] { cmdCardDelete_Click(); };
    // Each navigation button captures its own index for m_shown.navigate; UpdateDisplay and
    // recordView pass -1 instead.
    for (int i = 0; i < int(cmdCardNav.size()); ++i)
        cmdCardNav[size_t(i)].Click = [this, i] { cmdCardNav_Click(i); };
    txtTitleLarge.Change = [this] { txtTitleLarge_Change(); };
    txtTitleLarge.GotFocus = [this] { txtTitleLarge_GotFocus(); };
    txtInfoLarge.Change = [this] { txtInfoLarge_Change(); };
    udCopyLarge.Change = [this] { udCopyLarge_Change(); };
}

void LargeCardEditor::Form_Load() {
    // The watermark shows the application's major and minor numbers, e.g. 3 and 1 give "ZQJ 3.1".
    lblWatermark.setCaption(QStringLiteral("ZQJ %1.%2").arg(App::Major()).arg(App::Minor()));
    InitLarge2nd();
}

void LargeCardEditor::Form_Unload(int& Cancel) {
    // Unloading is never refused.
    Q_UNUSED(Cancel);
    // The main window may be going itself; it is never loaded only to be told.
    if (FrmMaster* master = frmMaster.ifLoaded()) master->FixButton(Name(), 0);
}

// The recordset must be open before the count and the first display can read it.
void LargeCardEditor::InitLarge2nd() {
    OpenLargeCardRecordset();
    m_shown.countInto(lblCurrentCard);
    // The first card added is then card 1.
    if (!m_shown.hasRows()) showPosition(lblCurrentCard, QStringLiteral("0"), 0);
    // Shows the current card, or the empty state when the set has no large cards.
    m_shown.showCurrentOrNone(recordView());
}

void LargeCardEditor::OpenLargeCardRecordset() {
    // The previous recordset is closed before the pointer is dropped and a new one opened.
    if (rsLargeCard) rsLargeCard->close();
    rsLargeCard.reset();
    // The key orders cards that share a number, as the renumbering does.
    strSQL = openSetRowsSql(QStringLiteral("tblLargeCard"), QStringLiteral("LargeCardID"));
    OpenRecordset(strSQL, rsLargeCard);
}

// Called with false when the set has no cards left, so navigation and delete cannot act on an
// empty recordset.
void LargeCardEditor::EnableCardControls(bool Enabled) {
    picLargeCard.setVisible(Enabled);
    pic2ndCardLarge.setVisible(Enabled);
    cmdCardDelete.setEnabled(Enabled);
    lblCurrentCard.setEnabled(Enabled);
    for (CommandButton& button : cmdCardNav)
        button.setEnabled(Enabled);
}

void LargeCardEditor::cmdCardNav_Click(int Index) {
    if (!m_shown.hasRows()) {
        EnableCardControls(false);
        return;
    }
    // Reports gathered while drawing and filling are shown together once both have run.
    stored::CollectedReports reports;
    m_shown.navigate(Index);
    // The fields would wait for the same lock again; the card shown stays the one they show.
    if (!DrawLargeCard()) return;
    ShowLargeCardFields();
    reports.show();
}

void LargeCardEditor::UpdateDisplay() {
    if (!m_shown.hasRows()) return;
    // If the remembered card is no longer found, the first row is shown instead.
    if (!m_shown.locate()) rsLargeCard->moveFirst();
    cmdCardNav_Click(-1);
}

void LargeCardEditor::ShowLargeCardFields() {
    // The card is remembered before filling, so that UpdateDisplay can locate it again later.
    m_shown.remember();
    showStoredFields();
    frmCard->CreateLargeCard2nd();
}

void LargeCardEditor::showStoredFields() {
    Recordset& card = *rsLargeCard;
    // While this scope holds bLoading, the Change handlers fired by setText and setValue return at
    // once instead of writing to the row.
    const LoadingScope loading(bLoading);
    // Shows the card's Nr followed by the label's Tag in brackets, e.g. Nr 3 and Tag "12" give "3
    // (12)".
    lblCurrentCard.setCaption(stored::text(card, QStringLiteral("Nr")) + QStringLiteral(" (") +
                              lblCurrentCard.Tag() + QStringLiteral(")"));
    txtTitleLarge.setText(stored::text(card, QStringLiteral("Title")));
    udCopyLarge.setValue(stored::number(card, QStringLiteral("Copies")));
    chkShowPictureLarge.setValue(BoolToCheck(stored::flag(card, QStringLiteral("UsePicture"))));
    chkFrameLarge.setValue(BoolToCheck(stored::flag(card, QStringLiteral("UseFrame"))));
    chkResizeLarge.setValue(BoolToCheck(stored::flag(card, QStringLiteral("Resize"))));
    showFrameSize();
    txtInfoLarge.setText(stored::text(card, QStringLiteral("Information")));
    picColourLarge.setBackColor(stored::colour(card, QStringLiteral("BGColour")));
}

void LargeCardEditor::editShownCard(const std::function<void(Recordset&)>& assign) {
    // The field refill is handed to m_shown.edit, so the controls can be redrawn from what the row
    // actually holds.
    m_shown.edit(assign, [this] { showStoredFields(); });
}

void LargeCardEditor::writeCardField(const QString& field, const Variant& value) {
    editShownCard([&](Recordset& card) { card.field(field) = value; });
}

void LargeCardEditor::txtTitleLarge_Change() {
    if (bLoading) return;
    writeCardField(QStringLiteral("Title"), txtTitleLarge.Text());
    // Only this preview label is updated, rather than redrawing the whole card on every keystroke.
    lblTitleLarge.setCaption(txtTitleLarge.Text());
}

void LargeCardEditor::txtInfoLarge_Change() {
    if (bLoading) return;
    writeCardField(QStringLiteral("Information"), txtInfoLarge.Text());
    lblInformationLarge.setCaption(txtInfoLarge.Text());
}

void LargeCardEditor::txtTitleLarge_GotFocus() {
    SelectAllText(txtTitleLarge);
}

// The number of copies shown is kept, as in the small cards.
void LargeCardEditor::udCopyLarge_Change() {
    if (bLoading) return;
    writeCardField(QStringLiteral("Copies"), udCopyLarge.Value());
}

// ---- Adding and deleting ----

void LargeCardEditor::cmdCardAdd_Click() {
    // Nothing is added while no set is open.
    if (!isSetKey(iSetID)) return;
    const qint32 nr = m_shown.nextNr();
    // A number beyond kLargestNr is refused here, before the qint16 cast below, which could not
    // hold it.
    if (nr > kLargestNr) {
        MsgBox(QStringLiteral("A set holds at most 32767 large cards: no large card can be added."),
               vbExclamation, kAddTitle);
        return;
    }
    try {
        m_shown.insertNumbered(qint16(nr), [this] { SetNewLargeCardDefaults(); });
    } catch (const VbError& error) {
        // After a failed insert, the recordset is reopened through recordView and the error is
        // reported under the add title.
        m_shown.reopenAfterFailedWrite(recordView(), kAddTitle,
                                       QStringLiteral("The large card could not be added."), error);
        return;
    }
    EnableCardControls(true);
    DrawLargeCard();
    ShowLargeCardFields();
    // The position label moves to the new card's number.
    showPosition(lblCurrentCard, QString::number(nr), nr);
    SelectAllText(txtTitleLarge);
    txtTitleLarge.SetFocus();
}

void LargeCardEditor::SetNewLargeCardDefaults() {
    Recordset& card = *rsLargeCard;
    // Ties the new card to the current row of rsSet.
    card.field(QStringLiteral("SetID")) = rsSet->field(QStringLiteral("SetID")).value();
    card.field(QStringLiteral("Title")) =
        QStringLiteral("LARGE CARD ") + card.field(QStringLiteral("Nr")).concatText();
    card.field(QStringLiteral("Information")) = QString();
    card.field(QStringLiteral("UsePicture")) = Variant(true);
    card.field(QStringLiteral("PicTop")) = 0;
    card.field(QStringLiteral("PicLeft")) = 0;
    card.field(QStringLiteral("PicWidth")) = 121;
    card.field(QStringLiteral("UseFrame")) = Variant(true);
    card.field(QStringLiteral("Resize")) = Variant(false);
    // The default background colour is white.
    card.field(QStringLiteral("BGColour")) = qint64(0xFFFFFF);
    card.field(QStringLiteral("Copies")) = 1;
}

void LargeCardEditor::cmdCardDelete_Click() {
    m_shown.deleteShown(recordView(), kDeleteTitle, QStringLiteral("The large card could not be deleted."));
}

// Bundles reopening, enabling, redrawing and the position label so that m_shown's shared add and
// delete logic can refresh this editor.
RecordView LargeCardEditor::recordView() {
    return {[this] { OpenLargeCardRecordset(); }, [this](bool b) { EnableCardControls(b); },
            [this] { cmdCardNav_Click(-1); }, lblCurrentCard};
}

// ---- Layout ----

bool LargeCardEditor::DrawLargeCard() {
    // With no recordset there is nothing to draw, and this counts as success.
    if (!rsLargeCard) return true;
    Recordset& card = *rsLargeCard;
    const auto flag = [&](const char* field) { return stored::flag(card, QString::fromLatin1(field)); };
    // Each step is run through LayoutSteps; when it reports being locked, the false result makes
    // cmdCardNav_Click skip filling the fields.
    LayoutSteps step;
    step([&] {
        // The card's labels show their texts in the set's fonts, as they are printed.
        frmCard->showSetFonts(largeCardTexts(*this));
    });
    step([&] { lblTitleLarge.setCaption(stored::text(card, QStringLiteral("Title"))); });
    step([&] { lblInformationLarge.setCaption(stored::text(card, QStringLiteral("Information"))); });
    step([&] { showFrame(card); });
    // Must follow showFrame, because the handle's position is read from the frame's left and
    // width.
    step([&] { placeHandle(flag("UsePicture")); });
    step([&] { lblAutonumberLarge.setCaption(stored::nr(card)); });
    step([&] { lblAutonumberLarge.setVisible(stored::flag(*rsSet, QStringLiteral("Autonumber"))); });
    step([&] { stored::showPicture(picImageLarge, card, QStringLiteral("Picture")); });
    // Must follow loading picImageLarge, whose height and width set the offsets and the frame's
    // height.
    step([&] { placeFrameAndPicture(card); });
    step([&] { stored::showPicture(picCardLarge, card, QStringLiteral("BGPicture")); });
    step([&] { picCardLarge.setBackColor(stored::colour(card, QStringLiteral("BGColour"))); });
    step([&] {
        // A card without a back of its own, or with one that is no picture, has the default back.
        stored::showPicture(picBackLarge, card, QStringLiteral("LargeCardBack"));
        if (picBackLarge.Picture().isNull()) picBackLarge.setPicture(frmCard->imgChB.Picture());
    });
    step([&] {
        const bool useSymbol = stored::flag(*rsSet, QStringLiteral("UseSymbol"));
        picSymbolLarge.setVisible(useSymbol);
        if (!useSymbol) return;
        picSymbolLarge.setPicture(frmMaster->picSetSymbol.Picture());
        // Its bottom-right corner on the card face's.
        picSymbolLarge.setTop(picCardLarge.Height() - picSymbolLarge.Height() - 2);
        picSymbolLarge.setLeft(picCardLarge.Width() - picSymbolLarge.Width() - 2);
    });
    return !step.locked();
}

void LargeCardEditor::showFrame(Recordset& card) {
    picFrameLarge.setVisible(stored::flag(card, QStringLiteral("UsePicture")));
    picFrameLarge.setBorderStyle(stored::flag(card, QStringLiteral("UseFrame")) ? vbFixedSingle : vbBSNone);
    // The card's width is passed to stored::extent along with the stored PicWidth.
    picFrameLarge.setWidth(stored::extent(card, QStringLiteral("PicWidth"), picCardLarge.Width()));
}

void LargeCardEditor::placeHandle(bool framed) {
    // With a picture, the handle sits against the frame's right edge.
    lblPicSizeLarge.setLeft(framed ? picFrameLarge.Left() + picFrameLarge.Width() : kHandleWithoutPicture);
    layOutTextColumn();
}

void LargeCardEditor::layOutTextColumn() {
    // The text column starts just right of the handle.
    const double left = lblPicSizeLarge.Left() + lblPicSizeLarge.Width();
    // A frame wider than the card's room leaves the column no width rather than less than none.
    for (Label* label : {&lblTitleLarge, &lblInformationLarge}) {
        label->setLeft(left);
        // E.g. a left of 200 with kColumnRight at 180 gives a width of 0, not -20.
        label->setWidth(std::max(0.0, kColumnRight - left));
    }
}

// Offsets are twips of the frame; the frame stands in pixels of the card. With Resize the
// frame takes the picture's height and the vertical offset moves the frame; without a
// picture there is no height to take, and the frame stays as it is without Resize.
void LargeCardEditor::placeFrameAndPicture(Recordset& card) {
    const double picTop =
        stored::offset(card, QStringLiteral("PicTop"), picImageLarge.Height(), picCardLarge.Height());
    const double picLeft =
        stored::offset(card, QStringLiteral("PicLeft"), picImageLarge.Width(), picCardLarge.Width());
    if (stored::flag(card, QStringLiteral("Resize")) && !picImageLarge.Picture().isNull()) {
        // The twip offset is turned into card pixels; if twipsPerPixel is 15, a PicTop of 150 puts
        // the frame's top at 8 + 10 = 18.
        picFrameLarge.setTop(kFrameTop + picTop / twipsPerPixel);
        picFrameLarge.setHeight(picImageLarge.Height() / twipsPerPixel);
        // The frame already takes the picture's height, so the picture sits at its top.
        picImageLarge.setTop(0);
    } else {
        picFrameLarge.setTop(kFrameTop);
        picFrameLarge.setHeight(kFrameHeight);
        // The frame keeps its fixed place, and the offset moves the picture inside it instead.
        picImageLarge.setTop(picTop);
    }
    picImageLarge.setLeft(picLeft);
}

void LargeCardEditor::showFrameSize() {
    // Shows the frame's size, e.g. "121W * 238H".
    lblPicDimLarge.setCaption(vbStr(picFrameLarge.Width()) + QStringLiteral("W * ") +
                              vbStr(picFrameLarge.Height()) + QStringLiteral("H"));
}
