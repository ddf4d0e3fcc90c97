#pragma once
// The dataset of the original engine: a cursor over rows with fields, states,
// editing, cached updates, filters and the dataset events. Query (rows of a
// statement) and MemoryDataset (rows held in memory) derive from it.
//
// Ownership: a DataSet is a QObject; screens make theirs children of the
// screen, ad-hoc code keeps one on the stack or in a std::unique_ptr.
// Destroying an open dataset closes it without running its events (their
// owner may be half destroyed by then).
//
// Rows are fetched lazily: opening reads the first row only; moving on reads
// what is walked; Last, RecordCount, Append and Locate read to the end. Rows
// read are kept, so Prior and First never go back to the database.
//
// States: dsInactive (closed), dsBrowse, dsEdit, dsInsert. Setting a field
// needs dsEdit or dsInsert. Post and Cancel return to dsBrowse; moving,
// Refresh-like operations and Close post nothing: Close cancels an edit.
// Navigation posts a pending edit first (CheckBrowseMode), as the original.
//
// Cursor flags as the original: after Open and First, Bof is true and Eof is
// true only for an empty result; Next on the last record sets Eof and stays
// there; Prior on the first sets Bof; Last sets Eof. RecNo counts from 1.
//
// Editing without CachedUpdates: MemoryDataset keeps the change at Post; a
// Query writes it at Post through its UpdateObject (or OnUpdateRecord), and
// refuses Edit/Insert/Delete without one ("Cannot modify a read-only dataset").
// A write refused (by the database, a statement touching no row, or the
// handler) raises and leaves the dataset editing the values entered, the row
// and the database as they were; Cancel shows the row as it was.
// With CachedUpdates every change stays in the cache until ApplyUpdates runs
// the update statements and CommitUpdates forgets the cache:
//  - ApplyUpdates runs the pending rows in the order they were first changed.
//    On the first failure (after OnUpdateError, default uaFail) it raises; the
//    cache stays pending as a whole, so the caller rolls back its transaction
//    and may apply again. A row applied inside a transaction that was later
//    rolled back is applied again; one applied and not rolled back is not
//    applied twice (changed again since, it is applied as a modification of
//    what was written).
//  - CommitUpdates marks everything applied; CancelUpdates restores every
//    row as read (deleted rows return, inserted ones go).
//
// Events (public slots, read, cleared and reassigned at run time; an event
// that throws stops the operation: vexor::Abort silently cancels it):
//   Open:    BeforeOpen, [fields made], AfterOpen, AfterScroll
//   Close:   BeforeClose, AfterClose
//   Insert/Append: BeforeInsert, [BeforeScroll], OnNewRecord, AfterInsert, AfterScroll
//   Edit:    BeforeEdit, AfterEdit
//   Post:    [data controls write their text: updateData], BeforePost,
//            [Required fields checked], AfterPost
//   Cancel:  BeforeCancel, AfterCancel
//   Delete:  BeforeDelete, [BeforeScroll], AfterDelete, AfterScroll
//   Moves:   BeforeScroll, AfterScroll (only when the record changed)
//   Filtered rows: OnFilterRecord(ds, accept) besides the Filter text
//   Errors:  OnPostError/OnDeleteError/OnEditError(ds, error, action: daFail
//            re-raises, daAbort raises the silent abort, daRetry tries again)
//   Cached:  OnUpdateRecord(ds, kind, action) replaces the update object when
//            set (uaApplied, uaFail, uaAbort, uaSkip); OnUpdateError(ds,
//            error, kind, action) on a failing row (uaFail re-raises, uaAbort
//            the silent abort, uaSkip goes on, uaRetry tries the row again).
//
// Filter text: comparisons of a field with a literal ('text', number,
// 'dd/mm/yyyy' date) by =, <>, <, <=, >, >=, "IS NULL", "IS NOT NULL",
// joined by AND, OR, NOT and parentheses; a text literal ending in '*' is a
// prefix match unless foNoPartialCompare. Example: "REGULARIZADO = 'N'".
// A filter that cannot be read raises db::Error quoting it when set active.
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Variant.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace vexor::db {

class DataSource;
class RowStore;
struct CellPlace;
struct TransactionToken;

enum DataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };
enum UpdateStatus { usUnmodified, usModified, usInserted, usDeleted };
enum UpdateKind { ukModify, ukInsert, ukDelete };
enum UpdateAction { uaFail, uaAbort, uaSkip, uaRetry, uaApplied };
enum DataAction { daFail, daAbort, daRetry };
enum LocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
using LocateOptions = int;
enum FilterOption { foCaseInsensitive = 1, foNoPartialCompare = 2 };
using FilterOptionSet = int;

// A position that GotoBookmark returns to while the record exists, within
// the open that gave it: after Close, or on another dataset, it is invalid.
using Bookmark = qint64;

// A column as a dataset defines it when it opens.
struct FieldDef {
    QString name;
    FieldType type = ftString;
    int size = 0;
    bool required = false;
};

class DataSet : public QObject {
    Q_OBJECT
    struct Private;

public:
    using NotifyEvent = std::function<void(DataSet &)>;
    using FilterRecordEvent = std::function<void(DataSet &, bool &accept)>;
    using ErrorEvent = std::function<void(DataSet &, const Error &, DataAction &)>;
    using UpdateErrorEvent = std::function<void(DataSet &, const Error &, UpdateKind, UpdateAction &)>;
    using UpdateRecordEvent = std::function<void(DataSet &, UpdateKind, UpdateAction &)>;

    explicit DataSet(QObject *parent = nullptr);
    ~DataSet() override;

    // --- open and close
    void Open();
    void Close();
    bool Active() const;
    void setActive(bool active) { active ? Open() : Close(); }
    DataSetState State() const;

    // --- navigation
    void First();
    void Next();
    void Prior();
    void Last();
    int MoveBy(int distance);     // returns the distance moved
    bool Eof() const;
    bool Bof() const;
    int RecNo() const;            // 1-based; 0 when there is no current record
    void setRecNo(int recNo);
    int RecordCount();            // reads every row; counts what the filter lets through
    bool IsEmpty();

    // --- fields
    FieldList Fields;
    int FieldCount() const { return Fields.Count(); }
    Field *FieldByName(const QString &name) const { return Fields.FieldByName(name); }
    Field *FindField(const QString &name) const { return Fields.FindField(name); }
    // Fills `list` with the field names in column order (the original's GetFieldNames).
    QStringList GetFieldNames() const;

    // --- editing
    void Insert();
    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Posts a pending edit, as every move does.
    void CheckBrowseMode();
    // Lets the data controls write their pending text into the fields.
    void UpdateRecord();
    // True once a field was set in the current edit or insert.
    bool Modified() const;
    bool CanModify() const;

    // --- cached updates
    bool CachedUpdates() const;
    void setCachedUpdates(bool on);          // only while closed
    bool UpdatesPending() const;
    void ApplyUpdates();
    void CommitUpdates();
    void CancelUpdates();
    void RevertRecord();                     // the current record back as read
    vexor::db::UpdateStatus UpdateStatus() const;   // of the current record

    // --- filter, search
    const QString &Filter() const;
    void setFilter(const QString &filter);
    bool Filtered() const;
    void setFiltered(bool on);
    FilterOptionSet FilterOptions = 0;
    // keyFields: names separated by ';'. Moves to the first matching record
    // (reading rows as needed) and returns true; stays put and returns false
    // when none matches.
    bool Locate(const QString &keyFields, const Variant &value, LocateOptions options = 0);
    bool Locate(const QString &keyFields, const std::vector<Variant> &values, LocateOptions options = 0);
    // The value of resultField in the first record matching; Null when none. Does not move.
    Variant Lookup(const QString &keyFields, const Variant &value, const QString &resultField);

    // --- data controls
    void DisableControls();
    void EnableControls();                    // counts; the last call refreshes the controls
    bool ControlsDisabled() const;
    Bookmark GetBookmark() const;
    void GotoBookmark(Bookmark bookmark);     // db::Error when the record is gone or the bookmark invalid
    bool BookmarkValid(Bookmark bookmark) const;

    // --- lazy access for grids (rows as the filter shows them, 0-based)
    int fetchedRecordCount() const;           // records read so far
    bool canFetchMore() const;                // the cursor may hold more
    void fetchMore(int count);                // reads up to count more rows
    Variant valueAt(int record, int field) const;   // a record read so far; current edit buffer for the current one
    // Rows read from the source since the last Open (observes lazy fetching).
    qint64 fetchedRows() const;

    // --- events
    NotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    NotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    NotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    NotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    NotifyEvent OnNewRecord;
    FilterRecordEvent OnFilterRecord;
    ErrorEvent OnPostError, OnDeleteError, OnEditError;
    UpdateErrorEvent OnUpdateError;
    UpdateRecordEvent OnUpdateRecord;

    // --- internal: fields and data sources call these. The values own their
    // texts: they stay valid after the dataset closed.
    Variant fieldValue(int field) const;
    void setFieldValue(int field, const Variant &value);   // value already coerced
    Variant oldFieldValue(int field) const;
    // Quick reads of the current record's value while browsing: true when
    // the value is Null (isNull set) or of the kind asked; false sends the
    // caller the general way through fieldValue.
    inline bool quickInt(int field, qint64 &value, bool &isNull) const;
    inline bool quickDouble(int field, double &value, bool &isNull) const;
    // The text goes into `value`, in its memory when it holds it alone.
    inline bool quickText(int field, QString &value, bool &isNull) const;
    void attachDataSource(DataSource *source);
    void detachDataSource(DataSource *source);

    // Where a source puts the row it reads: one value per field, each already
    // of its field's type, written straight into the row the dataset keeps.
    // Every field of the row is set once.
    class RowWriter {
    public:
        int count() const { return m_count; }
        // Defined in DataSet_p.h.
        inline void setNull(int field);
        inline void setInteger(int field, qint64 value);   // an Integer when it fits, else an Int64
        inline void setLargeInt(int field, qint64 value);
        inline void setFloat(int field, double value);
        inline void setText(int field, const QString &value);
        inline void set(int field, const Variant &value);  // any value (dates, booleans, bytes, ...)

    private:
        friend struct DataSet::Private;
        inline RowWriter(RowStore &rows, char *record, int count);
        RowStore *m_rows;
        char *m_record;
        char *m_tags;
        const CellPlace *m_places;
        int m_count;
    };

protected:
    // Source hooks of a concrete dataset.
    // Prepares the source and returns its columns; throws on failure.
    virtual std::vector<FieldDef> openSource() = 0;
    // Reads the next row into `row`; false at the end (nothing written). It
    // writes into the row's record in place: it may neither read this
    // dataset's rows nor run the user's code meanwhile.
    virtual bool fetchSourceRow(RowWriter &row) = 0;
    virtual void closeSource() = 0;
    // The source gave its last row; a cursor may be released now.
    virtual void sourceExhausted() {}
    // The transaction that writes of applySource join now (nullptr: they
    // commit at once); cached rows remember it to know a rollback undid them.
    virtual std::shared_ptr<TransactionToken> currentTransactionToken() const { return {}; }
    // True when the source may hold unread rows.
    virtual bool sourceHasMore() const = 0;
    // Writes one change: kind, the row's current and old values. The default
    // writes nothing (memory rows). Throws on failure.
    virtual void applySource(UpdateKind kind);
    // Whether Edit/Insert/Delete are allowed outside cached updates.
    virtual bool canModifyWithoutCache() const { return true; }
    // Whether a Post outside cached updates writes through applySource.
    virtual bool writesOnPost() const { return false; }
    // Close hands the rows it held (deleted ones left out) to a source that wants them.
    virtual bool wantsRowsOnClose() const { return false; }
    virtual void keepRowsOnClose(std::vector<std::vector<Variant>> &&rows) {}

    // For subclasses: the row being applied or edited, by field.
    Variant applyingValue(int field) const;
    Variant applyingOldValue(int field) const;
    // Ends an open cursor and keeps its rows (before the connection commits).
    void fetchAllRows();
    // Notifies the data sources that the layout changed.
    void notifyLayoutChanged();
    // Closes without running any event: for destructors, when the handlers'
    // owner may already be half destroyed.
    void closeWithoutEvents();

private:
    // The part of Insert and Append after the new row took its place.
    void enterInsertState();

    std::unique_ptr<Private> d;
    friend struct Private;
};

} // namespace vexor::db
