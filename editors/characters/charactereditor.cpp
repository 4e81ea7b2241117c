/*
 * Runs the character editor: it opens the set's characters in rsCharacter, fills the alignment,
 * start area, attribute and character back lists from the set's language, and shows the current
 * character twice, drawn as a card by DrawCharacter and as editable controls by
 * ShowCharacterFields. m_shown keeps the place in rsCharacter and does the navigating, numbered
 * inserting, deleting and reopening after a failed write, calling back through the RecordView that
 * recordView builds. Stored values are read only through the stored readers, whose reports gather
 * in one CollectedReports per navigation. Lists and fields are filled inside a LoadingScope on
 * bLoading.
 */
#include "charactereditor.h"
#include "characterattributes.h"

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
// A new character's alignment, when the set's language has it.
constexpr qint32 kDefaultAlignmentID = 2;

// Titles of the message boxes that adding and deleting show.
const QString kAddTitle = QStringLiteral("New character");
const QString kDeleteTitle = QStringLiteral("Delete character");

// The index of the item that carries `id`, -1 when none does.
int itemWithData(const ComboBox& combo, qint32 id) {
    for (int i = 0; i < combo.ListCount(); ++i)
        if (combo.ItemData(i) == id) return i;
    return -1;
}

QString frameDimensions(const PictureBox& frame) {
    return QStringLiteral("(%1W*%2H)").arg(vbStr(frame.Width()), vbStr(frame.Height()));
}
} // namespace

// Each navigation button's handler captures its own index, so cmdCharNav_Click learns which button
// was pressed.
CharacterEditor::CharacterEditor()
    : m_shown(rsCharacter, QStringLiteral("tblCharacter"), QStringLiteral("CharacterID")) {
    cmdCharacterAdd.Click = [this] { cmdCharacterAdd_Click(); };
    cmdCharacterDelete.Click = [this] { cmdCharacterDelete_Click(); };
    for (int i = 0; i < int(cmdCharNav.size()); ++i)
        cmdCharNav[size_t(i)].Click = [this, i] { cmdCharNav_Click(i); };
}

void CharacterEditor::Form_Load() {
    // Every watermark label gets the same caption, built from the application's major and minor
    // version, before Initialise fills the form.
    const QString watermark = QStringLiteral("ZQJ %1.%2").arg(App::Major()).arg(App::Minor());
    for (Label& label : lblWatermark)
        label.setCaption(watermark);
    Initialise();
}

void CharacterEditor::Form_Unload(int& Cancel) {
    // Unloading is never refused.
    Q_UNUSED(Cancel);
    // The main window may be going itself; it is never loaded only to be told.
    if (FrmMaster* master = frmMaster.ifLoaded()) master->FixButton(Name(), 0);
}

void CharacterEditor::Initialise() {
    // While bLoading is set a call does nothing, so Initialise cannot run again in the middle of a
    // load.
    if (bLoading) return;
    OpenCharacterRecordset();
    m_shown.countInto(lblCurrentCardCharacter);
    // The first character added is then character 1.
    if (!m_shown.hasRows()) showPosition(lblCurrentCardCharacter, QStringLiteral("0"), 0);
    {
        // The lists are filled inside the scope, which ends at the closing brace, before the
        // current character is drawn.
        const LoadingScope loading(bLoading);
        FillAlignmentCombo();
        FillStartAreaCombo();
        FillAttributeCombos();
        FillCardBackCombo();
    }
    m_shown.showCurrentOrNone(recordView());
}

void CharacterEditor::OpenCharacterRecordset() {
    // The old recordset is closed before it is dropped, so the reopened one reads the set's rows
    // afresh.
    if (rsCharacter) rsCharacter->close();
    rsCharacter.reset();
    // The key orders characters that share a number, as the renumbering does.
    strSQL = openSetRowsSql(QStringLiteral("tblCharacter"), QStringLiteral("CharacterID"));
    OpenRecordset(strSQL, rsCharacter);
}

// The lists always hold the 2nd edition's rows, whatever the set's edition.
void CharacterEditor::FillAlignmentCombo() {
    fillLookup(cboAlignment,
               QStringLiteral("SELECT * FROM tblAlignment WHERE LanguageID = %1 ORDER BY AlignmentNr"),
               fieldText(QStringLiteral("Alignment")), QStringLiteral("AlignmentID"));
}

// The board and the area are read by themselves, so that one that cannot be used is named
// with its row.
void CharacterEditor::FillStartAreaCombo() {
    // The area rows are kept in m_startAreas, as startAreaText later looks up the shown
    // character's area in them.
    m_startAreas = fillLookup(
        cboStartArea,
        QStringLiteral("SELECT * FROM tblArea WHERE LanguageID = %1 AND EditionID = 2 ORDER BY Board, Area"),
        [](Recordset& area) { return currentAreaText(area, true, false); }, QStringLiteral("AreaID"));
}

void CharacterEditor::FillCardBackCombo() {
    // The back rows are kept in m_characterBacks, as showCharacterBack later moves to the
    // character's back in them.
    m_characterBacks =
        fillLookup(cboCharacterCardback,
                   QStringLiteral("SELECT * FROM tblCharacterBack WHERE LanguageID = %1 AND EditionID = 2"
                                  " ORDER BY BackText"),
                   fieldText(QStringLiteral("BackText")), QStringLiteral("CharacterBackID"));
}

std::function<QString(Recordset&)> CharacterEditor::fieldText(const QString& field) {
    // The field name is copied into the reader, so the reader does not depend on the caller's
    // string.
    return [field](Recordset& row) { return stored::text(row, field); };
}

RecordsetPtr CharacterEditor::fillLookup(ComboBox& combo, const QString& select,
                                         const std::function<QString(Recordset&)>& text,
                                         const QString& idField) {
    // Without lists the combo is emptied and null is returned, so the kept rows become null and
    // startAreaText gives "" while showCharacterBack clears its picture.
    if (!openSetHasLists()) {
        combo.Clear();
        return nullptr;
    }
    // The %1 of each query is replaced by the open set's language key.
    strSQL = select.arg(openSetLanguageKey());
    RecordsetPtr rows = GetRecordset(strSQL);
    FillCombo(combo, *rows, text, idField);
    // The first item is selected when there is any.
    if (combo.ListCount() > 0) combo.setListIndex(0);
    return rows;
}

void CharacterEditor::FillAttributeCombos() {
    for (size_t index = 0; index < cboCharAttr.size(); ++index) {
        ComboBox& combo = cboCharAttr[index];
        combo.Clear();
        // Each attribute list holds 20 items in this order: +9 down to +0, then ---, then 1 to 9;
        // its text then starts as that attribute's initial value.
        for (int i = 9; i >= 0; --i)
            combo.AddItem(QStringLiteral("+") + QString::number(i));
        combo.AddItem(QStringLiteral("---"));
        for (int i = 1; i <= 9; ++i)
            combo.AddItem(QString::number(i));
        combo.setText(QString::fromLatin1(kCharacterAttributes[index].initial));
    }
}

void CharacterEditor::EnableCharacterControls(bool b) {
    picCharacterRest.setVisible(b);
    pic2ndCharacter.setVisible(b);
    cmdCharacterDelete.setEnabled(b);
    lblCurrentCardCharacter.setEnabled(b);
    for (CommandButton& button : cmdCharNav)
        button.setEnabled(b);
    cmdSortCharacter.setEnabled(b);
}

void CharacterEditor::cmdCharNav_Click(int Index) {
    // With no characters the controls are disabled and nothing is drawn.
    if (!m_shown.hasRows()) {
        EnableCharacterControls(false);
        return;
    }
    // Reports from drawing and showing gather here; the early return below still hands them on
    // when `reports` ends.
    stored::CollectedReports reports;
    m_shown.navigate(Index);
    // The fields would wait for the same lock again; the card shown stays the one they show.
    if (!DrawCharacter()) return;
    ShowCharacterFields();
    reports.show();
}

void CharacterEditor::UpdateDisplay() {
    if (!m_shown.hasRows()) return;
    // When the remembered character cannot be found again, the first row is shown instead.
    if (!m_shown.locate()) rsCharacter->moveFirst();
    cmdCharNav_Click(-1);
}

// ---- Layout ----

bool CharacterEditor::DrawCharacter() {
    // With no recordset there is nothing to draw and no lock to wait for, so it counts as drawn.
    if (!rsCharacter) return true;
    Recordset& character = *rsCharacter;
    const auto text = [&](const char* field) { return stored::text(character, QString::fromLatin1(field)); };
    // Each part of the card is drawn as its own step; the result is false when LayoutSteps reports
    // it locked, and cmdCharNav_Click then skips the fields.
    LayoutSteps step;
    step([&] { showSetFonts(); });
    step([&] { lblCharacter.setCaption(text("Name")); });
    step([&] {
        lblAlignment.setCaption(GetAlignmentText(stored::number(character, QStringLiteral("AlignmentID"))));
    });
    step([&] { lblStart.setCaption(startAreaText(character)); });
    step([&] { lblSpecial.setCaption(text("Abilities")); });
    for (qint16 i = 0; i < qint16(kCharacterAttributes.size()); ++i)
        step([&] { DrawAttributeValue(i, text(kCharacterAttributes[size_t(i)].field)); });
    step([&] { picFrameCharacter.setWidth(storedFrameWidth(character)); });
    step([&] { lblAutonumberCharacter.setCaption(stored::nr(character)); });
    // Whether the number shows is the set's Autonumber, not a value of the character.
    step([&] { lblAutonumberCharacter.setVisible(stored::flag(*rsSet, QStringLiteral("Autonumber"))); });
    step([&] { showFrameOption(stored::flag(character, QStringLiteral("UseFrame"))); });
    step([&] { ShowPictureCharacter(); });
    step([&] {
        stored::showPicture(picImageCharacter, character, QStringLiteral("Picture"));
        picImageCharacter.Refresh();
    });
    // stored::offset takes the image's own size and the room it moves in, so an offset far outside
    // the frame shows as it would at the edge.
    step([&] { placeStoredImage(picImageCharacter, picCharacter, character, "PicTop", "PicLeft"); });
    // The card face starts from frmCard's original character background each time it is drawn.
    step([&] { picCharacter.setPicture(frmCard->picOriginalCharacterBackground.Picture()); });
    step([&] { stored::showPicture(picBackgroundChar, character, QStringLiteral("Background")); });
    step([&] { showCharacterBack(stored::number(character, QStringLiteral("CharacterBackID"))); });
    step([&] { stored::showPicture(picPlayingPieceImage, character, QStringLiteral("PlayingPiece")); });
    step([&] { placeStoredImage(picPlayingPieceImage, picPlayingPieceFrame, character, "PPTop", "PPLeft"); });
    step([&] { lblPlayingPieceName.setCaption(text("Name")); });
    step([&] {
        const bool useSymbol = stored::flag(*rsSet, QStringLiteral("UseSymbol"));
        picSymbolCharacter.setVisible(useSymbol);
        if (!useSymbol) return;
        picSymbolCharacter.setPicture(frmMaster->picSetSymbol.Picture());
        // Its bottom-right corner 29 pixels in from the card box's.
        picSymbolCharacter.setTop(picCharacter.Height() - picSymbolCharacter.Height() - 29);
        picSymbolCharacter.setLeft(picCharacter.Width() - picSymbolCharacter.Width() - 29);
    });
    return !step.locked();
}

void CharacterEditor::showSetFonts() {
    // The set's fonts go to both the card's texts and the playing piece's texts.
    frmCard->showSetFonts(characterCardTexts(*this));
    frmCard->showSetFonts(playingPieceTexts(*this));
}

void CharacterEditor::ShowPictureCharacter() {
    const bool show = stored::flag(*rsCharacter, QStringLiteral("UsePicture"));
    picFrameCharacter.setVisible(show);
    lblPicSizeCharacter.setVisible(show);
    // The handle stands against the frame's right edge; without a picture the column takes its room.
    lblPicSizeCharacter.setLeft(show ? picFrameCharacter.Width() + picFrameCharacter.Left() : 0);
    // The text column is laid out after the handle is placed, because its left edge is worked out
    // from the handle.
    layOutTextColumn();
}

void CharacterEditor::layOutTextColumn() {
    // With the handle 10 wide at left 121, every title starts at 132.
    const double left = lblPicSizeCharacter.Width() + lblPicSizeCharacter.Left() + 1;
    for (Label* label : {&lblAlignmentTitle, &lblStartTitle, &lblSpecialTitle, &lblSpecial})
        label->setLeft(left);
    lblAlignment.setLeft(lblAlignmentTitle.Width() + lblAlignmentTitle.Left());
    lblStart.setLeft(lblStartTitle.Width() + lblStartTitle.Left());
    // A frame wider than the card's room leaves the column no width rather than less than none.
    for (Label* label : {&lblAlignment, &lblStart, &lblSpecialTitle, &lblSpecial})
        label->setWidth(std::max(0.0, kColumnRight - label->Left()));
}

void CharacterEditor::showFrameSize() {
    lblPicDimChar.setCaption(frameDimensions(picFrameCharacter));
}

double CharacterEditor::storedFrameWidth(Recordset& character) const {
    // The stored frame width is held to the width of the card box.
    return stored::extent(character, QStringLiteral("PicWidth"), picCharacter.Width());
}

void CharacterEditor::placeStoredImage(PictureBox& image, const PictureBox& room, Recordset& character,
                                       const char* topField, const char* leftField) {
    image.setTop(stored::offset(character, QString::fromLatin1(topField), image.Height(), room.Height()));
    image.setLeft(stored::offset(character, QString::fromLatin1(leftField), image.Width(), room.Width()));
}

void CharacterEditor::showFrameOption(bool useFrame) {
    picFrameCharacter.setHeight(useFrame ? 218 : 220);
    picFrameCharacter.setBorderStyle(useFrame ? vbFixedSingle : vbBSNone);
}

// The lists' own areas, not the set edition's: the editor offers the 2nd edition's only.
QString CharacterEditor::startAreaText(Recordset& character) const {
    const qint32 areaID = stored::number(character, QStringLiteral("StartingAreaID"));
    const bool includeBoard = stored::flag(character, QStringLiteral("IncludeBoard"));
    // A character whose area number cannot be used is looked up as area 0.
    return m_startAreas ? areaText(*m_startAreas, areaID, false, includeBoard) : QString();
}

void CharacterEditor::showCharacterBack(qint64 characterBackID) {
    // When there are no back rows, or the character's back cannot be found among them, the back
    // picture is cleared.
    if (m_characterBacks && moveToRow(m_characterBacks, QStringLiteral("CharacterBackID"), characterBackID))
        stored::showPicture(picCharacterBack, *m_characterBacks, QStringLiteral("Picture"));
    else
        picCharacterBack.setPicture(Picture());
}

void CharacterEditor::ShowCharacterFields() {
    Recordset& character = *rsCharacter;
    // The shown row is remembered before its fields are written, so a later UpdateDisplay can find
    // it again.
    m_shown.remember();
    {
        const LoadingScope loading(bLoading);
        txtCharName.setText(stored::text(character, QStringLiteral("Name")));
        SelectComboItem(cboStartArea, stored::number(character, QStringLiteral("StartingAreaID")));
        chkIncludeBoard.setValue(BoolToCheck(stored::flag(character, QStringLiteral("IncludeBoard"))));
        SelectComboItem(cboAlignment, stored::number(character, QStringLiteral("AlignmentID")));
        for (size_t i = 0; i < cboCharAttr.size(); ++i)
            cboCharAttr[i].setText(
                stored::text(character, QString::fromLatin1(kCharacterAttributes[i].field)));
        chkShowPictureCharacter.setValue(BoolToCheck(stored::flag(character, QStringLiteral("UsePicture"))));
        // Called after the checkbox is set, so the frame, the handle and the text column follow
        // UsePicture.
        ShowPictureCharacter();
        chkFrameCharacter.setValue(BoolToCheck(stored::flag(character, QStringLiteral("UseFrame"))));
        txtSpecialAbilities.setText(stored::text(character, QStringLiteral("Abilities")));
        SelectComboItem(cboCharacterCardback, stored::number(character, QStringLiteral("CharacterBackID")));
    }
    showFrameSize();
    lblPicDimPlay.setCaption(frameDimensions(picPlayingPieceFrame));
    // With Nr 3 and a Tag of "12" the caption reads "3 (12)".
    lblCurrentCardCharacter.setCaption(stored::text(character, QStringLiteral("Nr")) + QStringLiteral(" (") +
                                       lblCurrentCardCharacter.Tag() + QStringLiteral(")"));
}

void CharacterEditor::DrawAttributeValue(qint16 Index, const QString& Value) {
    drawAttributeBox(picCharAttrDisp[size_t(Index)], Index, Value);
}

void CharacterEditor::editShownCharacter(const std::function<void(Recordset&)>& assign) {
    // After the shown character's fields are assigned, the controls are filled again from the row.
    m_shown.edit(assign, [this] { ShowCharacterFields(); });
}

// ---- Adding ----

void CharacterEditor::cmdCharacterAdd_Click() {
    // Only a set whose key is usable can take a character.
    if (!isSetKey(iSetID)) return;
    const std::optional<NewCharacterDefaults> defaults = newCharacterDefaults();
    if (!defaults) return;
    // The next number is checked before any insert, so numbers past kLargestNr never reach the
    // qint16 cast below.
    const qint32 n = m_shown.nextNr();
    if (n > kLargestNr) {
        MsgBox(QStringLiteral("A set holds at most 32767 characters: no character can be added."),
               vbExclamation, kAddTitle);
        return;
    }
    try {
        // The defaults are written inside insertNumbered's callback, while the new row is being
        // added with number n.
        m_shown.insertNumbered(qint16(n), [&] { SetNewCharacterDefaults(*defaults, qint16(n)); });
    } catch (const VbError& error) {
        // A failed write reopens the characters through recordView and tells why with the error.
        m_shown.reopenAfterFailedWrite(recordView(), kAddTitle,
                                       QStringLiteral("The character could not be added."), error);
        return;
    }
    // The new character is enabled, drawn and shown, and its name text is selected with focus for
    // typing.
    EnableCharacterControls(true);
    DrawCharacter();
    ShowCharacterFields();
    showPosition(lblCurrentCardCharacter, QString::number(n), n);
    picCharacterRest.setVisible(true);
    SelectAllText(txtCharName);
    txtCharName.SetFocus();
}

// The first start area and character back of the lists; nothing (with a message) when the
// set's language has none of them.
std::optional<CharacterEditor::NewCharacterDefaults> CharacterEditor::newCharacterDefaults() {
    QStringList missing;
    // When both lists are empty the message names both: "no start area and no character back".
    if (cboStartArea.ListCount() == 0) missing << QStringLiteral("no start area");
    if (cboCharacterCardback.ListCount() == 0) missing << QStringLiteral("no character back");
    if (!missing.isEmpty()) {
        MsgBox(QStringLiteral("The language of this set has ") + missing.join(QStringLiteral(" and ")) +
                   QStringLiteral(" for characters: no character can be added."),
               vbExclamation, kAddTitle);
        return std::nullopt;
    }
    NewCharacterDefaults defaults;
    defaults.startingAreaID = qint32(cboStartArea.ItemData(0));
    defaults.characterBackID = qint32(cboCharacterCardback.ItemData(0));
    // Alignment 2 is used when the list holds it, or when the list is empty; otherwise the first
    // alignment of the list is used.
    if (itemWithData(cboAlignment, kDefaultAlignmentID) < 0 && cboAlignment.ListCount() > 0)
        defaults.alignmentID = qint32(cboAlignment.ItemData(0));
    else
        defaults.alignmentID = kDefaultAlignmentID;
    return defaults;
}

void CharacterEditor::SetNewCharacterDefaults(const NewCharacterDefaults& defaults, qint16 nr) {
    Recordset& character = *rsCharacter;
    // The new row belongs to the set that is open in rsSet.
    character.field(QStringLiteral("SetID")) = rsSet->field(QStringLiteral("SetID")).value();
    // Character 5 is first called "CHARACTER 5".
    character.field(QStringLiteral("Name")) = QStringLiteral("CHARACTER ") + QString::number(nr);
    character.field(QStringLiteral("StartingAreaID")) = qint64(defaults.startingAreaID);
    character.field(QStringLiteral("AlignmentID")) = qint64(defaults.alignmentID);
    character.field(QStringLiteral("Strength")) = QStringLiteral("3");
    character.field(QStringLiteral("Craft")) = QStringLiteral("3");
    character.field(QStringLiteral("Gold")) = QStringLiteral("1");
    character.field(QStringLiteral("Lives")) = QStringLiteral("4");
    character.field(QStringLiteral("PicTop")) = 0;
    character.field(QStringLiteral("PicLeft")) = 0;
    character.field(QStringLiteral("PicHeight")) = 0;
    character.field(QStringLiteral("PicWidth")) = 121;
    character.field(QStringLiteral("UsePicture")) = Variant(true);
    character.field(QStringLiteral("UseFrame")) = Variant(true);
    character.field(QStringLiteral("Abilities")) = QString();
    character.field(QStringLiteral("CharacterBackID")) = qint64(defaults.characterBackID);
    character.field(QStringLiteral("PPTop")) = 0;
    character.field(QStringLiteral("PPLeft")) = 0;
}

// ---- Deleting ----

// As a small card is deleted: no question, the followers move down by one, and the
// character that took the deleted one's number is shown, or the new last one.
void CharacterEditor::cmdCharacterDelete_Click() {
    m_shown.deleteShown(recordView(), kDeleteTitle, QStringLiteral("The character could not be deleted."));
}

RecordView CharacterEditor::recordView() {
    // The callbacks are, in order: reopen the characters, enable or disable the controls, and
    // redraw the current character; the position label comes last.
    return {[this] { OpenCharacterRecordset(); }, [this](bool b) { EnableCharacterControls(b); },
            [this] { cmdCharNav_Click(-1); }, lblCurrentCardCharacter};
}
