/*
 * Turns a message text into detail value rows, driven by per-type templates read from the
 * ibpsDetail table, and writes them into a store's detail table. Template serves parsed templates
 * from one process-wide cache that a mutex guards and that is tied to the current database path.
 * ReadValues walks a template in its stored order, moving a reading position through the text.
 * Write chains the two and inserts one row per value.
 */
#include "transport/uDetailRows.h"

#include "data/uCommonFunc.h"
#include "data/uDM.h"

#include <QHash>
#include <QMutex>

namespace {

// Shared by all threads: every access to databasePath and byType goes through lock.
struct TTemplateCache
{
    QMutex lock;
    QString databasePath; // the cache belongs to one database file
    QHash<QString, std::shared_ptr<const TDetailTemplate>> byType;
};

TTemplateCache &cache()
{
    static TTemplateCache instance;
    return instance;
}

// The rows of one type come in order-column order. A type with no rows gives an empty, non-null
// template. Any exception from StoreSql::Select reaches the caller.
std::shared_ptr<const TDetailTemplate> readTemplate(const QString &type)
{
    const TRowSet rows =
        StoreSql::Select(QStringLiteral("select * from ibpsDetail where ibpstype = ? order by 顺序"), {type});
    auto result = std::make_shared<TDetailTemplate>();
    result->reserve(rows.rowCount());
    for (int i = 0; i < rows.rowCount(); ++i) {
        TDetailTemplateRow row;
        row.tag = rows.value(i, QStringLiteral("Tag"));
        row.kind = rows.intValue(i, QStringLiteral("Kind"));
        row.mark = rows.value(i, QStringLiteral("特殊标记")).trimmed();
        row.order = rows.intValue(i, QStringLiteral("顺序"));
        result->append(row);
    }
    return result;
}

bool readsAttributesFromCopy(const QString &type)
{
    return type == QLatin1String("124") || type == QLatin1String("128") || type == QLatin1String("132")
           || type == QLatin1String("134");
}

// Check-list messages carry a fixed code in place of one element.
QString fixedValue(const QString &type, const QString &mark)
{
    if (type == QLatin1String("314") && mark == QLatin1String("3"))
        return QStringLiteral("K100");
    if (type == QLatin1String("315") && mark == QLatin1String("2"))
        return QStringLiteral("K101");
    return {};
}

} // namespace

namespace DetailRows {

// The lookup and the insert take the lock separately, so the database read runs unlocked. Two
// threads may read the same type at once, and the later insert replaces the earlier one. If the
// database path changed during the read, the rows are returned but not cached.
std::shared_ptr<const TDetailTemplate> Template(const QString &type)
{
    TTemplateCache &shared = cache();
    const QString path = TDM::DatabasePath();
    {
        QMutexLocker guard(&shared.lock);
        if (shared.databasePath != path) {
            shared.byType.clear();
            shared.databasePath = path;
        }
        const auto found = shared.byType.constFind(type);
        if (found != shared.byType.constEnd())
            return *found;
    }
    auto rows = readTemplate(type);
    QMutexLocker guard(&shared.lock);
    if (shared.databasePath == path) {
        // The key comes from the peer's text: keep only types that have
        // template rows, and never let the table grow without bound.
        if (shared.byType.size() >= 512)
            shared.byType.clear();
        if (!rows->isEmpty())
            shared.byType.insert(type, rows);
    }
    return rows;
}

void ClearTemplateCache()
{
    TTemplateCache &shared = cache();
    QMutexLocker guard(&shared.lock);
    shared.byType.clear();
}

QList<TDetailValue> ReadValues(const QString &text, const QString &type, const TDetailTemplate &rows)
{
    // Reading consumes the text element after element; the four types that
    // read attributes from a copy keep a second position for them.
    const QString folded = FoldedForSearch(text);
    // For types outside the four, attributeSource is a reference to working, so attribute elements
    // also move the shared position. For the four, it starts at 0 and moves on its own.
    qsizetype working = 0;
    qsizetype attributeCopy = 0;
    qsizetype &attributeSource = readsAttributesFromCopy(type) ? attributeCopy : working;

    QList<TDetailValue> values;
    values.reserve(rows.size());
    for (const TDetailTemplateRow &row : rows) {
        if (row.kind == 1) {
            const qsizetype at = FindTagExactly(text, row.tag, working);
            // A markup row with an empty tag, or one not found after the position, leaves the
            // position where it was.
            if (!row.tag.isEmpty() && at >= 0)
                working = at + row.tag.size();
            continue;
        }
        TDetailValue value;
        value.tag = row.tag;
        value.order = row.order;
        if (row.mark == QLatin1String("7")) {
            TXmlAttributeElement element = ReadXmlAttributeElement(text, attributeSource, row.tag, &folded);
            value.value = std::move(element.value);
            value.addValue = std::move(element.attributeTemplate);
        } else {
            // For the marked rows of 314 and 315 the fixed code is used instead of reading, and
            // the position does not move.
            const QString fixed = fixedValue(type, row.mark);
            value.value = fixed.isEmpty() ? ReadXmlElementText(text, working, row.tag, true, &folded) : fixed;
        }
        values.append(value);
    }
    return values;
}

void Write(const TStoreTables &tables, qint64 id, const QString &text, const QString &type)
{
    // Write catches nothing, so a failure of Template, ReadValues or the insert reaches its
    // caller.
    const auto rows = Template(type);
    const QString insert = QStringLiteral("insert into ") + tables.detail
                           + QStringLiteral("(id,tag,tagvalue,tagaddvalue,orderno)values(?,?,?,?,?)");
    QList<TDetailValue> read = ReadValues(text, type, *rows);
    QList<QVariantList> values;
    values.reserve(read.size());
    for (TDetailValue &value : read)
        values.append({id, value.tag, std::move(value.value), std::move(value.addValue), value.order});
    StoreSql::ExecRows(insert, std::move(values));
}

} // namespace DetailRows
