/*
 * Defines every administration setting the program knows. build() lists each control with its
 * page, kind, initial value and, for drop-downs, its items, and controls() builds that list once.
 * control() finds a definition by name regardless of case, through an index built on first use.
 * AdminValues starts from the initial values, keeping check boxes and the other kinds in two
 * separate maps keyed by upper-cased name. Its readers throw on a name that is neither stored nor
 * defined.
 */
#include "app/core/Currency.h"
#include "context/AdminValues.h"

#include "app/core/Error.h"

namespace valdora {
namespace {

// The braced list follows ControlDef's member order: name, kind, initial, page, items.
void add(std::vector<ControlDef> &v, const QString &page, const QString &name, ControlKind kind,
         const QString &initial, const QStringList &items = {})
{
    v.push_back({name, kind, initial, page, items});
}

std::vector<ControlDef> build()
{
    using K = ControlKind;
    std::vector<ControlDef> v;
    const QString general = QStringLiteral("general");
    add(v, general, "PrimariaLab", K::Text, "U.A.T.");
    add(v, general, "LocalitateaLab", K::Text, "Localitatea");
    add(v, general, "CUILab", K::Text, "C.U.I.");
    add(v, general, "JudetulLab", K::DropDown, "Judetul", counties());
    add(v, general, "PrimarLab", K::Text, "Primar");
    add(v, general, "ContabilLab", K::Text, "Contabil");
    for (const char *c : {"PreviewC", "FormatPDF", "InExcel", "Bonificatie50", "BonifPJ"})
        add(v, general, c, K::CheckBox, "");

    const QString zonesPage = QStringLiteral("definirea zonelor");
    add(v, zonesPage, "ComboBox2", K::DropDown, "A", zones());
    add(v, zonesPage, "ComboBox3", K::DropDown, "IV", ranks());

    const QString te = QStringLiteral("teren extravilan");
    // tez and ter hold the initial zone and rank for rows 1 to 5; the index i - 1 maps the
    // one-based names onto them.
    const char *tez[] = {"A", "B", "C", "D", "D"};
    const char *ter[] = {"I", "II", "II", "II", "IV"};
    for (int i = 1; i <= 5; ++i)
        add(v, te, QStringLiteral("TEZ%1").arg(i), K::DropDown, tez[i - 1], zones());
    for (int i = 1; i <= 5; ++i)
        add(v, te, QStringLiteral("TER%1").arg(i), K::DropDown, ter[i - 1], ranks());
    // Lei per ha by category (rows) and classification column A..E; the
    // categories not listed start at 0.
    struct ExtravilanRates { int category; const char *lei[5]; };
    const ExtravilanRates ecRates[] = {{1, {"40", "37", "35", "30", "30"}}, {2, {"22", "20", "18", "14", "14"}},
                                       {3, {"44", "42", "40", "34", "34"}}, {5, {"44", "42", "40", "34", "34"}},
                                       {7, {"13", "11", "9", "6", "6"}},    {8, {"24", "22", "20", "16", "16"}}};
    // Each category 1 to 11 gets five cells named EC<n>Z<A..E>. A category found in ecRates takes
    // its row and the others start at "0"; for example, n = 2 and z = 1 give EC2ZB, initialised
    // from lei[1] of category 2's row.
    for (int n = 1; n <= 11; ++n) {
        const ExtravilanRates *row = nullptr;
        for (const auto &r : ecRates)
            if (r.category == n)
                row = &r;
        for (int z = 0; z < 5; ++z)
            add(v, te, QStringLiteral("EC%1Z%2").arg(n).arg(QChar(u'A' + z)), K::Number,
                row ? QString::fromLatin1(row->lei[z]) : QStringLiteral("0"));
    }
    add(v, te, "RedTE", K::Number, "10");

    const QString cl = QStringLiteral("cladiri");
    for (const char *c : {"CotaCRPF", "CotaCNPF", "CotaCRPJ", "CotaCNPJ"})
        add(v, cl, c, K::Number, "0");
    add(v, cl, "EvalPJAni", K::Number, "5");
    add(v, cl, "MajHCL", K::Number, "0");
    add(v, cl, "RataInfE", K::Number, "0");
    add(v, cl, "RedC", K::Number, "0");
    for (const char *c : {"RataInfPFR", "RataInfPFN", "RataInfPJ"})
        add(v, cl, c, K::CheckBox, "");

    const QString ti = QStringLiteral("teren intravilan");
    const char *tiz[] = {"A", "B", "C", "D", "D", "D"};
    const char *tir[] = {"I", "II", "III", "III", "IV", "IV"};
    for (int i = 1; i <= 6; ++i)
        add(v, ti, QStringLiteral("TIZ%1").arg(i), K::DropDown, tiz[i - 1], zones());
    for (int i = 1; i <= 6; ++i)
        add(v, ti, QStringLiteral("TIR%1").arg(i), K::DropDown, tir[i - 1], ranks());
    for (char z : {'A', 'B', 'C', 'D', 'E', 'F'})
        add(v, ti, QStringLiteral("ICC%1").arg(QChar(z)), K::Number, "0");
    // Names run from IA11 to IA86, with the first digit 1 to 8 and the second 1 to 6, which gives
    // 48 cells.
    for (int n = 1; n <= 8; ++n)
        for (int k = 1; k <= 6; ++k)
            add(v, ti, QStringLiteral("IA%1%2").arg(n).arg(k), K::Number, "0");
    add(v, ti, "RedTI", K::Number, "10");

    const QString mt = QStringLiteral("mijloace de transport");
    add(v, mt, "HiRed", K::Number, "30");
    for (int i = 14; i <= 17; ++i)
        add(v, mt, QStringLiteral("AUTO%1").arg(i), K::Number, "0");
    add(v, mt, "RataInfA1", K::Number, "0");
    add(v, mt, "MajHCLA1", K::Number, "0");
    add(v, mt, "RedA1", K::Number, "10");

    const QString ai = QStringLiteral("auto inregistrate");
    add(v, ai, "AI1", K::Number, "2");
    add(v, ai, "AI2", K::Number, "4");
    add(v, ai, "AI3", K::Number, "50");
    add(v, ai, "RataInfA2", K::Number, "0");
    add(v, ai, "MajHCLA2", K::Number, "0");

    const QString at = QStringLiteral("alte taxe");
    for (int i = 1; i <= 6; ++i)
        add(v, at, QStringLiteral("Alte%1").arg(i), K::Number, "0");

    const QString g = QStringLiteral("mijloace transp. peste 12 tone");
    for (int i = 1; i <= 15; ++i)
        add(v, g, QStringLiteral("G%1A").arg(i), K::Number, "0");
    for (int i = 1; i <= 15; ++i)
        add(v, g, QStringLiteral("G%1B").arg(i), K::Number, "0");
    add(v, g, "RataInfA3", K::Number, "0");
    add(v, g, "CotaHCLA3", K::Number, "0");

    const QString gc = QStringLiteral("combinatii auto peste 12 tone");
    for (int i = 1; i <= 24; ++i)
        add(v, gc, QStringLiteral("GC%1A").arg(i), K::Number, "0");
    for (int i = 1; i <= 24; ++i)
        add(v, gc, QStringLiteral("GC%1B").arg(i), K::Number, "0");

    const QString apa = QStringLiteral("mijloace de transport pe apa");
    for (int i = 1; i <= 13; ++i)
        add(v, apa, QStringLiteral("APA%1").arg(i), K::Number, "0");
    return v;
}

} // namespace

QString yearLockKey(int year) { return QStringLiteral("ADMINBLOCAT") + QString::number(year); }

// Only the text DA locks a year, ignoring case and surrounding spaces, so " da " counts too.
bool isYearLockValue(const QString &value) { return value.trimmed().compare(QLatin1String("DA"), Qt::CaseInsensitive) == 0; }

const QStringList &counties()
{
    static const QStringList c{
        "ALBA", "ARAD", "ARGES", "BACAU", "BIHOR", "BISTRITA-NASAUD", "BOTOSANI", "BRAILA", "BRASOV", "BUZAU",
        "CALARASI", "CARAS-SEVERIN", "CLUJ", "CONSTANTA", "COVASNA", "DAMBOVITA", "DOLJ", "GALATI", "GIURGIU",
        "GORJ", "HARGHITA", "HUNEDOARA", "IALOMITA", "IASI", "ILFOV", "MARAMURES", "MEHEDINTI", "MURES", "NEAMT",
        "OLT", "PRAHOVA", "SALAJ", "SATU MARE", "SIBIU", "SUCEAVA", "TELEORMAN", "TIMIS", "TULCEA", "VALCEA",
        "VASLUI", "VRANCEA", "MUNICIPIUL BUCURESTI"};
    return c;
}

const QStringList &zones()
{
    static const QStringList z{"A", "B", "C", "D"};
    return z;
}

const QStringList &ranks()
{
    static const QStringList r{"0", "I", "II", "III", "IV", "V"};
    return r;
}

const std::vector<InflationYear> &inflationHistory()
{
    static const std::vector<InflationYear> h{{2026, "5.6"}, {2025, "10.4"}, {2024, "13.8"}, {2023, "5.1"},
                                              {2022, "2.6"}, {2021, "3.8"},  {2020, "4.6"},  {2019, "1.3"}};
    return h;
}

const std::vector<ControlDef> &controls()
{
    // Built on the first call and never changed afterwards, so the pointers held by control()'s
    // index stay valid.
    static const std::vector<ControlDef> c = build();
    return c;
}

const ControlDef *control(const QString &name)
{
    // Keys are upper-cased so lookups ignore case; if a name were defined twice, the later
    // definition would take its place in the index.
    static const QHash<QString, const ControlDef *> index = [] {
        QHash<QString, const ControlDef *> h;
        for (const auto &c : controls())
            h.insert(c.name.toUpper(), &c);
        return h;
    }();
    return index.value(name.toUpper(), nullptr);
}

AdminValues::AdminValues()
{
    for (const auto &c : controls()) {
        // A check box is checked only when its initial value is "DA"; every other kind keeps its
        // initial text.
        if (c.kind == ControlKind::CheckBox)
            checks_.insert(c.name.toUpper(), c.initial == QLatin1String("DA"));
        else
            texts_.insert(c.name.toUpper(), c.initial);
    }
}

namespace {

// A constant read by a name the administration does not know is a bug in the
// reader, never a silent 0.
[[noreturn]] void unknownName(const QString &name)
{
    throw Error(QStringLiteral("Valoarea \"%1\" nu exista in administrare.").arg(name));
}

} // namespace

// A stored text is returned as it is. A name stored only as a check box, or defined but with no
// stored text, gives an empty string; any other name throws.
QString AdminValues::text(const QString &name) const
{
    const QString key = name.toUpper();
    const auto it = texts_.constFind(key);
    if (it != texts_.constEnd())
        return *it;
    if (!checks_.contains(key) && !control(name))
        unknownName(name);
    return {};
}

// Any name is accepted, so a name set here becomes readable even if no control defines it.
void AdminValues::setText(const QString &name, const QString &text) { texts_.insert(name.toUpper(), text); }

// Decimal commas are accepted, so " 12,5 " reads as 12.5. Text that does not parse gives a zero
// Currency, while an unknown name still throws from text().
Currency AdminValues::number(const QString &name) const
{
    QString t = text(name).trimmed();
    t.replace(u',', u'.');
    return Currency::parse(t).value_or(Currency());
}

// Works like text(): a name known only as a text or by its definition reads as unchecked, and an
// unknown name throws.
bool AdminValues::checked(const QString &name) const
{
    const QString key = name.toUpper();
    const auto it = checks_.constFind(key);
    if (it != checks_.constEnd())
        return *it;
    if (!texts_.contains(key) && !control(name))
        unknownName(name);
    return false;
}

void AdminValues::setChecked(const QString &name, bool on) { checks_.insert(name.toUpper(), on); }

} // namespace valdora
