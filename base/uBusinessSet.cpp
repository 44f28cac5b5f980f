/*
 * Holds the receipt settings of section "business" per type code. One key table says which of the
 * three keys (return, PrcSts, PrcCd) each code has and which status list it offers. Loading parses
 * businessset.ini into a hash of TValues and shares the result across instances through one
 * mutex-guarded cache. That cache is reused while the file identity or its content is unchanged.
 * Getters read m_values; setters change only this copy until SaveReceiptSettings writes every
 * table key back. KeyNames and StatusList are derived from the same table.
 */
#include "base/uBusinessSet.h"

#include "base/uConfigIni.h"
#include "base/uFileIdentity.h"
#include "base/uGbk.h"
#include "base/uIniFile.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QtGlobal>

namespace {

const QString kSection = QStringLiteral("business");

// Bit flags combined per row; RSC is 7, meaning all three keys.
enum TKeyKind : unsigned { ReturnKey = 1, StatusKey = 2, CodeKey = 4 };

// Each value picks a fixed list of status texts in itemsOf; None means the code has no status
// choice.
enum class TStatusList {
    None,
    Netting,      // 121
    Return123,    // 123
    Payment,      // 124, 128, 132, 134
    Forwarded,    // 127, 133
    Return131,    // 131
    ForwardOrRef, // 392, 394, 411, 333
    SuccessOrRef, // 393 ... 419
    StopPayment,  // 412
    Clearing,     // 604
    Settlement,   // 633
    CheckOut,     // 314, 315
    CheckIn,      // 555
};

// The keys of section "business" in the order they are written. A code may
// appear on more than one row when its keys are not written together.
struct TKeyRow
{
    const char *code;
    unsigned keys;
    TStatusList list;
};

constexpr unsigned RSC = ReturnKey | StatusKey | CodeKey;
constexpr unsigned RC = ReturnKey | CodeKey;

// SaveReceiptSettings and KeyNames walk this table top to bottom, so row order is the order keys
// are written. "920" has two rows: 920return is written between 912PrcCd and 603return, and
// 920PrcCd near the end. Both rows fill the same TValues entry.
const TKeyRow kKeyTable[] = {
    {"121", RSC, TStatusList::Netting},      {"123", RSC, TStatusList::Return123},
    {"124", RSC, TStatusList::Payment},      {"127", RSC, TStatusList::Forwarded},
    {"128", RSC, TStatusList::Payment},      {"131", RSC, TStatusList::Return131},
    {"132", RSC, TStatusList::Payment},      {"133", RSC, TStatusList::Forwarded},
    {"134", RSC, TStatusList::Payment},      {"392", RSC, TStatusList::ForwardOrRef},
    {"393", RSC, TStatusList::SuccessOrRef}, {"394", RSC, TStatusList::ForwardOrRef},
    {"395", RSC, TStatusList::SuccessOrRef}, {"396", RSC, TStatusList::SuccessOrRef},
    {"397", RSC, TStatusList::SuccessOrRef}, {"398", RSC, TStatusList::SuccessOrRef},
    {"399", RSC, TStatusList::SuccessOrRef}, {"403", RSC, TStatusList::SuccessOrRef},
    {"404", RSC, TStatusList::SuccessOrRef}, {"411", RSC, TStatusList::ForwardOrRef},
    {"412", RSC, TStatusList::StopPayment},  {"418", RSC, TStatusList::SuccessOrRef},
    {"419", RSC, TStatusList::SuccessOrRef}, {"604", RSC, TStatusList::Clearing},
    {"333", RSC, TStatusList::ForwardOrRef}, {"990", RC, TStatusList::None},
    {"633", StatusKey, TStatusList::Settlement}, {"314", StatusKey, TStatusList::CheckOut},
    {"315", StatusKey, TStatusList::CheckOut},   {"555", StatusKey, TStatusList::CheckIn},
    {"711", ReturnKey, TStatusList::None},   {"713", ReturnKey, TStatusList::None},
    {"715", ReturnKey, TStatusList::None},   {"721", ReturnKey, TStatusList::None},
    {"723", ReturnKey, TStatusList::None},   {"725", ReturnKey, TStatusList::None},
    {"001", CodeKey, TStatusList::None},     {"910", RC, TStatusList::None},
    {"253", RC, TStatusList::None},          {"911", RC, TStatusList::None},
    {"912", CodeKey, TStatusList::None},     {"920", ReturnKey, TStatusList::None},
    {"603", ReturnKey, TStatusList::None},   {"920", CodeKey, TStatusList::None},
    {"000", CodeKey, TStatusList::None},
};

// A stored PrcSts index counts into these lists. For code 121, index 1 gives "PR11:轧差排队", and
// StatusCode takes "PR11" from it. ForwardOrRef and CheckOut share one list.
QStringList itemsOf(TStatusList list)
{
    switch (list) {
    case TStatusList::Netting:
        return {QStringLiteral("PR03:已轧差"), QStringLiteral("PR11:轧差排队"), QStringLiteral("PR09:已拒绝")};
    case TStatusList::Return123:
        return {QStringLiteral("PR05:已成功"), QStringLiteral("PR09:已拒绝"), QStringLiteral("PR32:逾期退回"),
                QStringLiteral("PR22:已冲正")};
    case TStatusList::Payment:
        return {QStringLiteral("PR02:已付款"), QStringLiteral("PR09:已拒绝")};
    case TStatusList::Forwarded:
        return {QStringLiteral("PR00:已转发"), QStringLiteral("PR05:已成功"), QStringLiteral("PR09:已拒绝"),
                QStringLiteral("PR32:逾期退回"), QStringLiteral("PR21:已止付")};
    case TStatusList::Return131:
        return {QStringLiteral("PR02:已付款"), QStringLiteral("PR09:已拒绝"), QStringLiteral("PR32:逾期退回"),
                QStringLiteral("PR22:已冲正")};
    case TStatusList::ForwardOrRef:
    case TStatusList::CheckOut:
        return {QStringLiteral("PR00:已转发"), QStringLiteral("PR09:已拒绝")};
    case TStatusList::SuccessOrRef:
        return {QStringLiteral("PR05:已成功"), QStringLiteral("PR09:已拒绝")};
    case TStatusList::StopPayment:
        return {QStringLiteral("SS00:同意整包止付"), QStringLiteral("SS01:同意部分止付"), QStringLiteral("SS02:拒绝")};
    case TStatusList::Clearing:
        return {QStringLiteral("PR04:已清算"), QStringLiteral("PR12:清算排队"), QStringLiteral("PR09:已拒绝")};
    case TStatusList::Settlement:
        return {QStringLiteral("PR04:已清算"), QStringLiteral("PR08:已撤销")};
    case TStatusList::CheckIn:
        return {QStringLiteral("PR00:已转发"), QStringLiteral("PR05:已成功")};
    case TStatusList::None:
        break;
    }
    return {};
}

// Keys are built by suffix: code "121" gives "121return", "121PrcSts" and "121PrcCd".
QString returnKey(const QString &code) { return code + QStringLiteral("return"); }
QString statusKey(const QString &code) { return code + QStringLiteral("PrcSts"); }
QString codeKey(const QString &code) { return code + QStringLiteral("PrcCd"); }

} // namespace

// The cached path is thread_local, so each thread keeps its own copy and rebuilds it when
// ConfigIni::Path() differs from the path it was built for.
QString TBusinessSet::FilePath()
{
    // Asked for by every receipt and store: made again only when the
    // configuration file changes.
    thread_local QString configPath;
    thread_local QString path;
    const QString config = ConfigIni::Path();
    if (path.isEmpty() || config != configPath) {
        path = QDir(ConfigIni::Folder()).filePath(QStringLiteral("businessset.ini"));
        configPath = config;
    }
    return path;
}

// The values as read from the file, computed once per distinct file content:
// every receipt and every store reloads the settings, and the file rarely
// changes. Keyed by the whole content, so any change is seen at once.
namespace {

// The lock guards every field. path, content and identity describe the file the parsed values came
// from.
struct TLoadedSettings
{
    QMutex lock;
    QString path;
    QByteArray content;
    TFileIdentity identity;
    QHash<QString, TBusinessSet::TValues> values;
};

TLoadedSettings &loadedSettings()
{
    // A function-local static is built on first use; C++ makes that initialisation thread-safe.
    static TLoadedSettings instance;
    return instance;
}

} // namespace

QHash<QString, TBusinessSet::TValues> TBusinessSet::ParseSettings(const QByteArray &content)
{
    // Built with an empty path, this TIniFile only parses the decoded text and is never loaded or
    // saved.
    TIniFile ini(QString{});
    ini.parse(Gbk::decode(content));
    // Keys compare without regard to case; the first of a repeated key counts.
    QHash<QString, QString> file;
    for (const auto &entry : ini.entries(kSection)) {
        // Keys are lowercased for lookup. Given "121Return=1" followed by "121return=0", the first
        // wins and the switch is 1.
        const QString key = entry.first.toLower();
        if (!file.contains(key))
            file.insert(key, entry.second);
    }
    // toInt yields 0 for a missing or non-numeric value, so an absent switch is off and an absent
    // status selects index 0.
    const auto integer = [&file](const QString &key) { return file.value(key.toLower()).toInt(); };
    QHash<QString, TValues> result;
    for (const TKeyRow &row : kKeyTable) {
        const QString code = QString::fromLatin1(row.code);
        // operator[] creates an entry for every code even when the file holds none of its keys.
        TValues &values = result[code];
        if (row.keys & ReturnKey)
            values.switchValue = integer(returnKey(code));
        if (row.keys & StatusKey)
            values.statusIndex = integer(statusKey(code));
        if (row.keys & CodeKey)
            values.processCode = file.value(codeKey(code).toLower()).trimmed();
    }
    return result;
}

bool TBusinessSet::LoadReceiptSettings(QString *error)
{
    // Values are cleared first, so any false return leaves every value at its default.
    Clear();
    const QString path = FilePath();
    TLoadedSettings &loaded = loadedSettings();
    const TFileIdentity identity = FileIdentity(path);
    // When FileIdentity reports a settled identity and FileUnchanged matches the one stored for
    // the same path, the cached values are copied without opening the file.
    if (identity.settled) {
        QMutexLocker guard(&loaded.lock);
        if (loaded.path == path && FileUnchanged(loaded.identity, identity)) {
            m_values = loaded.values;
            return true;
        }
    }
    QFile file(path);
    if (!file.exists()) {
        if (error)
            *error = QStringLiteral("未找到配置文件") + QDir::toNativeSeparators(path);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("无法读取配置文件") + QDir::toNativeSeparators(path);
        return false;
    }
    const QByteArray content = file.readAll();

    // The lock is taken only after reading. The content is compared byte for byte, so parsing
    // reruns only when the path or the bytes differ. The identity is stored either way, so the
    // next call can take the fast path.
    QMutexLocker guard(&loaded.lock);
    if (loaded.path != path || loaded.content != content) {
        loaded.values = ParseSettings(content);
        loaded.path = path;
        loaded.content = content;
    }
    loaded.identity = identity;
    m_values = loaded.values;
    return true;
}

bool TBusinessSet::SaveReceiptSettings(QString *error) const
{
    // The existing file is loaded so other sections and lines survive the save; if it cannot be
    // loaded, nothing is written.
    TIniFile ini(FilePath());
    if (!ini.load()) {
        if (error)
            *error = QStringLiteral("无法读取配置文件") + QDir::toNativeSeparators(FilePath());
        return false;
    }
    for (const TKeyRow &row : kKeyTable) {
        const QString code = QString::fromLatin1(row.code);
        if (row.keys & ReturnKey)
            ini.writeString(kSection, returnKey(code), QString::number(Switch(code)));
        if (row.keys & StatusKey)
            ini.writeString(kSection, statusKey(code), QString::number(StatusIndex(code)));
        if (row.keys & CodeKey)
            ini.writeString(kSection, codeKey(code), ProcessCode(code).trimmed());
    }
    if (!ini.save()) {
        if (error)
            *error = QStringLiteral("无法写入配置文件") + QDir::toNativeSeparators(FilePath());
        return false;
    }
    return true;
}

int TBusinessSet::Switch(const QString &code) const
{
    return m_values.value(code).switchValue;
}

int TBusinessSet::StatusIndex(const QString &code) const
{
    return m_values.value(code).statusIndex;
}

QString TBusinessSet::StatusText(const QString &code) const
{
    // QStringList::value gives an empty string for an index outside the list, such as 5 or -1 for
    // code 124, whose list has two items.
    return StatusList(code).value(StatusIndex(code));
}

QString TBusinessSet::StatusCode(const QString &code) const
{
    // An empty status text gives an empty code.
    return StatusText(code).left(4);
}

QString TBusinessSet::ProcessCode(const QString &code) const
{
    return m_values.value(code).processCode;
}

void TBusinessSet::SetSwitch(const QString &code, int value)
{
    // operator[] inserts a default entry for an unknown code, so setting one field leaves the
    // other two at their defaults.
    m_values[code].switchValue = value;
}

void TBusinessSet::SetStatusIndex(const QString &code, int index)
{
    m_values[code].statusIndex = index;
}

void TBusinessSet::SetProcessCode(const QString &code, const QString &value)
{
    m_values[code].processCode = value;
}

void TBusinessSet::Clear()
{
    m_values.clear();
}

QStringList TBusinessSet::StatusList(const QString &code)
{
    // Returns the list of the first row that has both this code and a list. Codes such as "990" or
    // "711" have none and return empty.
    for (const TKeyRow &row : kKeyTable)
        if (row.list != TStatusList::None && code == QLatin1String(row.code))
            return itemsOf(row.list);
    return {};
}

// Example: the first row adds "121return", "121PrcSts" and "121PrcCd". The two "920" rows add
// "920return" and "920PrcCd" at their own positions.
QStringList TBusinessSet::KeyNames()
{
    QStringList names;
    for (const TKeyRow &row : kKeyTable) {
        const QString code = QString::fromLatin1(row.code);
        if (row.keys & ReturnKey)
            names << returnKey(code);
        if (row.keys & StatusKey)
            names << statusKey(code);
        if (row.keys & CodeKey)
            names << codeKey(code);
    }
    return names;
}
