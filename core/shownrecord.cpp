/*
 * Keeps one window's shown record in step with a shared recordset whose rows can disappear. It
 * remembers the shown row's key, finds that row again before each edit, delete or relative move,
 * and falls back to the first or last row when the remembered row is gone. Inserts and deletes run
 * in a transaction on cnData: an insert renumbers the set's rows and adds one with a chosen Nr,
 * and a delete removes the current row and renumbers what is left. A failed delete reopens the
 * view and reports the error. showPosition writes the "Nr (count)" label that the deletes and
 * countInto maintain.
 */
#include "shownrecord.h"

#include "cardstorage.h"
#include "cardtables.h"
#include "modData.h"
#include "rowlookup.h"
#include "storedvalues.h"

#include "db/transaction.h"
#include "forms/dialogs.h"
#include "forms/label.h"
#include "runtime/vberror.h"

namespace {
const QString kNr = QStringLiteral("Nr");
} // namespace

ShownRecord::ShownRecord(RecordsetPtr& rs, QString table, QString keyField)
    : m_rs(rs), m_table(std::move(table)), m_keyField(std::move(keyField)) {}

bool ShownRecord::hasRows() const {
    return m_rs && !(m_rs->bof() && m_rs->eof());
}

void ShownRecord::remember() {
    // Must be called while the row is shown; locate, row and the previous and next moves find that
    // row again by this key.
    m_id = m_rs->field(m_keyField).toLong();
}

bool ShownRecord::locate() {
    // A remembered key of 0 means no row, so nothing is looked for.
    if (m_id == 0 || !hasRows()) return false;
    return moveToRow(m_rs, m_keyField, m_id);
}

Recordset& ShownRecord::row() {
    if (!locate()) throw VbError(VbError::NoCurrentRecord);
    return *m_rs;
}

void ShownRecord::edit(const std::function<void(Recordset&)>& assign,
                       const std::function<void()>& showStored) {
    Recordset& rs = row();
    try {
        // When the write is refused, the controls are refilled from the stored record, and then
        // the error, wrapped by changeNotSaved, goes on to the caller.
        editRow(rs, [&] { assign(rs); });
    } catch (const VbError& error) {
        try {
            showStored();
        } catch (const VbError&) {
            // The record cannot be read either (another program holds the database): the
            // message still says that the change is lost.
        }
        throw changeNotSaved(error);
    }
}

void ShownRecord::countInto(Label& position) {
    // The tag holds the row count: nextNr() - 1 is recordCount, or 0 when there are no rows.
    position.setTag(QString::number(nextNr() - 1));
}

qint32 ShownRecord::nextNr() const {
    return (hasRows() ? m_rs->recordCount() : 0) + 1;
}

void ShownRecord::insertNumbered(qint16 nr, const std::function<void()>& fill) {
    Transaction transaction(*cnData);
    try {
        // The existing rows are renumbered before the new row is added, so the new row's Nr is set
        // against numbers that follow position.
        renumber();
        m_rs->addNew();
        m_rs->field(kNr) = int(nr);
        fill();
        m_rs->update();
        transaction.commit();
    } catch (const VbError&) {
        // Drops the half-added row before the error is rethrown; the commit has not been reached
        // at this point.
        m_rs->cancelUpdate();
        throw;
    }
    // After a successful insert, the recordset stands on its last row.
    m_rs->moveLast();
}

// Numbers by position, so that no stored number (a gap, a repeat, a text another tool left)
// carries over. A number already in place is not written again: writing rewrites the row,
// pictures and all.
void ShownRecord::renumber() {
    if (!hasRows()) return;
    // More rows than kLargestNr could not all receive a number, so the renumbering is refused
    // before anything is written.
    if (m_rs->recordCount() > kLargestNr) throw VbError(VbError::Overflow);
    renumberCards(*cnData, {m_table, m_keyField}, iSetID);
}

std::optional<qint32> ShownRecord::deleteAndRenumber() {
    Transaction transaction(*cnData);
    std::optional<qint32> follower;
    try {
        m_rs->deleteCurrent();
        if (hasRows()) {
            // After deleteCurrent, the deleted row is still current; moving next reaches the row
            // that followed it, and that row's key is returned so it can be shown again after the
            // view reopens.
            m_rs->moveNext();
            if (!m_rs->eof()) follower = storedKey(m_rs->field(m_keyField));
            renumber();
        }
        transaction.commit();
    } catch (const VbError&) {
        m_rs->cancelUpdate();
        throw;
    }
    return follower;
}

void ShownRecord::showCurrentOrNone(const RecordView& view) {
    const bool rows = hasRows();
    view.enable(rows);
    if (rows)
        view.showCurrent();
    else
        forget();
}

void ShownRecord::deleteShown(const RecordView& view, const QString& title, const QString& what) {
    if (!hasRows()) return;
    // The remembered row must be current before deleteCurrent; otherwise whatever row happened to
    // be current would be deleted.
    if (!locate()) {
        // The record shown is gone already: show what is there instead.
        m_rs->moveFirst();
        view.showCurrent();
        return;
    }
    std::optional<qint32> follower;
    try {
        follower = deleteAndRenumber();
    } catch (const VbError& error) {
        reopenAfterFailedWrite(view, title, what, error);
        return;
    }
    // The view is reopened first. The follower is then found again by its key, and the last row is
    // shown when there is no follower or it cannot be found.
    view.open();
    if (!hasRows()) {
        // An empty set shows "0 (0)", and its controls are disabled.
        showPosition(view.position, QStringLiteral("0"), 0);
        view.enable(false);
        forget();
        return;
    }
    if (!follower || !moveToRow(m_rs, m_keyField, *follower)) m_rs->moveLast();
    view.showCurrent();
    showPosition(view.position, stored::text(*m_rs, kNr), m_rs->recordCount());
}

void ShownRecord::reopenAfterFailedWrite(const RecordView& view, const QString& title, const QString& what,
                                         const VbError& error) {
    view.open();
    countInto(view.position);
    if (hasRows()) {
        if (!locate()) m_rs->moveFirst();
        view.showCurrent();
    } else {
        showPosition(view.position, QStringLiteral("0"), 0);
        view.enable(false);
        forget();
    }
    MsgBox(what + QStringLiteral("\r\n\r\n") + error.shownText(), vbCritical, title);
}

// Index 0 to 3 means first, previous, next and last. Previous from the first row stays on the
// first row, and next from the last row stays on the last. Any other index leaves the position
// unchanged.
void ShownRecord::navigate(int index) {
    try {
        switch (index) {
        case 0:
            m_rs->moveFirst();
            break;
        case 1:
            if (!locate()) m_rs->moveFirst();
            m_rs->movePrevious();
            if (m_rs->bof()) m_rs->moveFirst();
            break;
        case 2:
            if (!locate()) m_rs->moveFirst();
            m_rs->moveNext();
            if (m_rs->eof()) m_rs->moveLast();
            break;
        case 3:
            m_rs->moveLast();
            break;
        default:
            break;
        }
    } catch (const VbError&) {
        // Rows lost under the move: the current row is shown as it stands.
    }
}

// Worked: nr "3" with count 7 gives the caption "3 (7)" and the tag "7".
void showPosition(Label& label, const QString& nr, qint32 count) {
    label.setCaption(nr + QStringLiteral(" (") + QString::number(count) + QStringLiteral(")"));
    label.setTag(QString::number(count));
}
