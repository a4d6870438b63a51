#include "tutor/financial_statements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/headless/headless_backend.h"
#include "tests/support/screen_text.h"
#include "toolkit/display.h"
#include "tutor/statement_display.h"

namespace {

using tutor::FinancialStatements;
using tutor::StatementSet;

// Amounts of an accepted firm are whole thousands; as integers they add exactly.
long long Whole(double x) {
  EXPECT_EQ(x, std::round(x)) << x;
  return std::llround(x);
}

// The corporate tax in cents of a whole-dollar income, bracket by bracket.
long long TaxCents(long long dollars) {
  if (dollars < 0) return 0;
  if (dollars <= 50000) return 15 * dollars;
  if (dollars <= 75000) return 750000 + 25 * (dollars - 50000);
  long long surcharge = dollars > 100000 ? 5 * (dollars - 100000) : 0;
  if (surcharge > 1175000) surcharge = 1175000;
  return 1375000 + 34 * (dollars - 75000) + surcharge;
}

TEST(CorporateTax, Schedule) {
  struct Case {
    double income, tax;
  };
  const Case cases[] = {
      {40000, 6000},     {60000, 10000},    {90000, 18850},   {200000, 61250},
      {400000, 136000},  {-5000, 0},        {0, 0},           {50000, 7500},
      {75000, 13750},    {100000, 22250},   {335000, 113900},  // the surcharge reaches its cap
      {1000000, 340000}, {50001, 7500.25},  {1370000, 465800},
  };
  for (const Case& c : cases) EXPECT_NEAR(tutor::CorporateTax(c.income), c.tax, 1e-6) << c.income;
}

StatementSet Build(int start) {
  tutor::RandomState random;
  random.startingNumber = start;
  tutor::InitialiseRandom(random);
  StatementSet set;
  tutor::BuildStatements(random, set);
  return set;
}

// The rounded share of a base lies within the share's range, give or take
// half a rounding unit.
void ExpectShare(double item, double base, double low, double high, double unit, const char* name) {
  EXPECT_GE(item, low * base - unit / 2 - 1e-9) << name;
  EXPECT_LE(item, high * base + unit / 2 + 1e-9) << name;
  EXPECT_EQ(std::fmod(item, unit), 0) << name;
}

std::string Plain(long long v) { return std::to_string(v); }

TEST(BuildStatements, EveryAcceptedFirmHoldsTogether) {
  for (int n = 0; n < 1500; ++n) {
    const int start = 17 + n * 2671;
    SCOPED_TRACE(start);
    const StatementSet set = Build(start);
    const FinancialStatements& s = set.statements;
    const long long cash = Whole(s.cash), ar = Whole(s.accountsReceivable), inv = Whole(s.inventory),
                    tca = Whole(s.totalCurrentAssets), gfa = Whole(s.grossFixedAssets),
                    ad = Whole(s.accumulatedDepreciation), nfa = Whole(s.netFixedAssets),
                    ta = Whole(s.totalAssets), ap = Whole(s.accountsPayable), np = Whole(s.notesPayable),
                    cl = Whole(s.currentLiabilities), ltd = Whole(s.longTermLiabilities),
                    tl = Whole(s.totalLiabilities), ps = Whole(s.preferredStock), cs = Whole(s.commonStock),
                    re = Whole(s.retainedEarnings), pic = Whole(s.paidInCapital), te = Whole(s.totalEquity),
                    tle = Whole(s.totalLiabilitiesAndEquity), sales = Whole(s.sales),
                    cogs = Whole(s.costOfGoodsSold), gp = Whole(s.grossProfit),
                    sga = Whole(s.salesAndAdminExpense), ebit = Whole(s.earningsBeforeInterestAndTaxes),
                    interest = Whole(s.interestExpense), ebt = Whole(s.earningsBeforeTax),
                    tax = Whole(s.taxes), eat = Whole(s.earningsAfterTax), pd = Whole(s.preferredDividends),
                    etce = Whole(s.earningsToCommonEquity);
    // Totals are the sums of their items; the sheet balances; the income
    // statement foots.
    EXPECT_EQ(tca, cash + ar + inv);
    EXPECT_EQ(nfa, gfa - ad);
    EXPECT_EQ(ta, tca + nfa);
    EXPECT_EQ(cl, ap + np);
    EXPECT_EQ(tl, cl + ltd);
    EXPECT_EQ(te, ps + cs + re + pic);
    EXPECT_EQ(tle, tl + te);
    EXPECT_EQ(ta, tle);
    EXPECT_EQ(gp, sales - cogs);
    EXPECT_EQ(ebit, gp - sga);
    EXPECT_EQ(ebt, ebit - interest);
    EXPECT_EQ(tax, (TaxCents(ebt * 1000) + 50000) / 100000);
    EXPECT_EQ(eat, ebt - tax);
    EXPECT_EQ(etce, eat - pd);
    EXPECT_EQ(ps, 0);
    EXPECT_EQ(pd, 0);
    // Ranges.
    EXPECT_GE(ta, 1000);
    EXPECT_LE(ta, 9900);
    EXPECT_EQ(ta % 100, 0);
    ExpectShare(s.totalCurrentAssets, s.totalAssets, 0.2, 0.5, 10, "current assets");
    ExpectShare(s.accumulatedDepreciation, s.netFixedAssets, 0.1, 0.6, 1, "depreciation");
    ExpectShare(s.cash, s.totalCurrentAssets, 0.05, 0.2, 1, "cash");
    ExpectShare(s.accountsReceivable, s.totalCurrentAssets, 0.25, 0.6, 1, "receivables");
    ExpectShare(s.totalEquity, s.totalAssets, 0.5, 0.9, 10, "equity");
    ExpectShare(s.currentLiabilities, s.totalLiabilities, 0.2, 0.8, 10, "current liabilities");
    ExpectShare(s.accountsPayable, s.currentLiabilities, 0.5, 1.0, 10, "payables");
    ExpectShare(s.retainedEarnings, s.totalEquity, 0.1, 0.6, 10, "retained earnings");
    ExpectShare(s.commonStock, s.totalEquity - s.retainedEarnings, 0.2, 0.4, 10, "common stock");
    ExpectShare(s.sales, s.totalAssets, 1.5, 3.5, 10, "sales");
    ExpectShare(s.costOfGoodsSold, s.sales, 0.5, 0.85, 10, "cost of goods sold");
    ExpectShare(s.salesAndAdminExpense, s.sales, 0.15, 0.25, 10, "expense");
    EXPECT_GE(set.interestRate, 6.0);
    EXPECT_LE(set.interestRate, 12.0);
    EXPECT_EQ(set.interestRate * 2, std::round(set.interestRate * 2));
    ExpectShare(s.interestExpense, static_cast<double>(np + ltd), set.interestRate / 100,
                set.interestRate / 100, 10, "interest");
    // The price: whole cents, a multiple of 2 to 22 of the earnings per share.
    const long long priceCents = std::llround(s.commonStockPrice * 100);
    EXPECT_NEAR(s.commonStockPrice * 100, static_cast<double>(priceCents), 1e-6);
    EXPECT_GT(priceCents, 0);
    EXPECT_GE(priceCents * cs, 200 * etce - cs / 2);
    EXPECT_LE(priceCents * cs, 2200 * etce + cs / 2);
    // Plausibility: retains more than it earns, market to book in 0.5 to 5.
    EXPECT_LT(etce, re);
    EXPECT_GE(priceCents * cs, 50 * (cs + re + pic));
    EXPECT_LE(priceCents * cs, 500 * (cs + re + pic));
    // Never 0.
    for (long long v : {ta, tca, inv, nfa, cl, tl, cs, te, sales, etce, priceCents}) EXPECT_NE(v, 0);
    // Texts: the whole thousands as plain digits, the price with cents.
    for (int k = 1; k <= 30; ++k)
      EXPECT_EQ(set.statementTexts[k], Plain(std::llround(tutor::StatementItem(s, k)))) << k;
    char price[32];
    std::snprintf(price, sizeof price, "%lld.%02lld", priceCents / 100, priceCents % 100);
    EXPECT_EQ(set.stockPriceText, price);
    if (HasFailure()) break;
  }
}

TEST(BuildStatements, EveryBuildMakesANewFirm) {
  tutor::RandomState random;
  random.startingNumber = 4242;
  tutor::InitialiseRandom(random);
  StatementSet first, second;
  tutor::BuildStatements(random, first);
  tutor::BuildStatements(random, second);
  int differing = 0;
  for (int k = 1; k <= tutor::kStatementItemCount; ++k)
    if (tutor::StatementItem(first.statements, k) != tutor::StatementItem(second.statements, k)) ++differing;
  EXPECT_GT(differing, 20);
  // The same starting number gives the same firm.
  EXPECT_EQ(Build(4242).statementTexts, first.statementTexts);
  EXPECT_NE(Build(4243).statementTexts, first.statementTexts);
}

TEST(BuildStatements, ItemsInTheirOrder) {
  FinancialStatements s;
  s.cash = 1;
  s.totalLiabilitiesAndEquity = 19;
  s.earningsToCommonEquity = 30;
  s.commonStockPrice = 31;
  EXPECT_EQ(tutor::StatementItem(s, 1), 1);
  EXPECT_EQ(tutor::StatementItem(s, 19), 19);
  EXPECT_EQ(tutor::StatementItem(s, 30), 30);
  EXPECT_EQ(tutor::StatementItem(s, 31), 31);
  EXPECT_EQ(tutor::StatementItem(s, 0), 0);
  EXPECT_EQ(tutor::StatementItem(s, 32), 0);
}

TEST(RuntimeShareFraction, WholeNumbersOver32767) {
  tutor::RandomState random;
  random.clockSeed = 12345;
  bool low = false, high = false;
  for (int i = 0; i < 20000; ++i) {
    double f = tutor::RuntimeShareFraction(random);
    double n = f * 32767;
    ASSERT_NEAR(n, std::round(n), 1e-6);
    ASSERT_GE(f, 0);
    ASSERT_LE(std::round(n), 32766);
    low = low || f < 0.125;
    high = high || f > 0.875;
  }
  EXPECT_TRUE(low && high);
}

// A firm written out by hand, to see the two statements line by line.
FinancialStatements ExampleFirm() {
  FinancialStatements s;
  s.cash = 99;
  s.accountsReceivable = 434;
  s.inventory = 797;
  s.totalCurrentAssets = 1330;
  s.grossFixedAssets = 3687;
  s.accumulatedDepreciation = 917;
  s.netFixedAssets = 2770;
  s.totalAssets = 4100;
  s.accountsPayable = 320;
  s.notesPayable = 130;
  s.currentLiabilities = 450;
  s.longTermLiabilities = 400;
  s.totalLiabilities = 850;
  s.commonStock = 560;
  s.retainedEarnings = 1150;
  s.paidInCapital = 1540;
  s.totalEquity = 3250;
  s.totalLiabilitiesAndEquity = 4100;
  s.sales = 9410;
  s.costOfGoodsSold = 6150;
  s.grossProfit = 3260;
  s.salesAndAdminExpense = 1860;
  s.earningsBeforeInterestAndTaxes = 1400;
  s.interestExpense = 30;
  s.earningsBeforeTax = 1370;
  s.taxes = 466;
  s.earningsAfterTax = 904;
  s.earningsToCommonEquity = 904;
  s.commonStockPrice = 19.63;
  return s;
}

using screen_text::FullRow;

TEST(StatementDisplay, BalanceSheetAndIncomeStatementSideBySide) {
  platform::HeadlessPlatform hp;
  toolkit::Toolkit tk(hp);
  toolkit::InitDisplay(tk);
  const FinancialStatements s = ExampleFirm();
  tutor::ShowBalanceSheet(tk, s, 0, 3);
  tutor::ShowIncomeStatement(tk, s, 40, 3);
  const char* rows[12] = {
      "             BALANCE SHEET                             INCOME STATEMENT",
      "CASH            99  ACCTS PAYABLE   320  |      SALES                    9410",
      "ACCOUNTS REC   434  NOTES PAYABLE   130  |      COST OF GOODS SOLD       6150",
      "INVENTORY      797  CURR LIABILIT.  450  |        GROSS PROFIT           3260",
      "TOT CUR ASSET 1330  LT LIABILITIES  400  |      SALES & ADMIN EXPENSE    1860",
      "                    TOTAL LIAB.     850  |        EARN BEFORE INT & TAX  1400",
      "GR FXD ASSETS 3687  PREF. STOCK       0  |      INTEREST EXPENSE           30",
      "ACCUM DEPREC   917  COMMON STOCK    560  |        EARNINGS BEFORE TAX    1370",
      "NET FXD ASSET 2770  PD IN CAPITAL  1540  |      TAXES                     466",
      "                    RET. EARNINGS  1150  |        EARNINGS AFTER TAX      904",
      "TOTAL ASSETS  4100  TOTAL LIA & EQ 4100  |",
      "      COMMON STOCK PAR VALUE   1.00      |      COMMON STOCK PRICE      19.63",
  };
  for (int k = 0; k < 12; ++k) EXPECT_EQ(hp.Row(3 + k), FullRow(rows[k])) << "row " << 3 + k;
  EXPECT_EQ(hp.Row(15), std::string(80, ' '));
}

TEST(StatementDisplay, OneStatementFromColumnTwentyOne) {
  platform::HeadlessPlatform hp;
  toolkit::Toolkit tk(hp);
  toolkit::InitDisplay(tk);
  tutor::ShowIncomeStatement(tk, ExampleFirm(), 20, 3);
  EXPECT_EQ(hp.Row(3), FullRow(std::string(35, ' ') + "INCOME STATEMENT"));
  EXPECT_EQ(hp.Row(9), FullRow("                     |      INTEREST EXPENSE           30"));
  EXPECT_EQ(hp.Row(13), FullRow("                     |"));
  toolkit::ClearScreen(tk);
  tutor::ShowBalanceSheet(tk, ExampleFirm(), 20, 3);
  EXPECT_EQ(hp.Row(8), FullRow("                                        TOTAL LIAB.     850"));
  EXPECT_EQ(hp.Row(14), FullRow(std::string(26, ' ') + "COMMON STOCK PAR VALUE   1.00"));
}

TEST(StatementDisplay, WideAmountsOverflowToStars) {
  platform::HeadlessPlatform hp;
  toolkit::Toolkit tk(hp);
  toolkit::InitDisplay(tk);
  FinancialStatements s = ExampleFirm();
  s.cash = 12345;
  s.totalLiabilitiesAndEquity = 10000;
  s.sales = 123456;
  s.earningsAfterTax = 99999;
  s.commonStockPrice = 100.0;
  tutor::ShowBalanceSheet(tk, s, 0, 3);
  tutor::ShowIncomeStatement(tk, s, 40, 3);
  EXPECT_EQ(hp.Text(1, 4, 42), "CASH          ****  ACCTS PAYABLE   320  |");
  EXPECT_EQ(hp.Text(21, 13, 19), "TOTAL LIA & EQ ****");
  EXPECT_EQ(hp.Text(49, 4, 29), "SALES                   *****");
  EXPECT_EQ(hp.Text(51, 12, 27), "EARNINGS AFTER TAX    99999");
  EXPECT_EQ(hp.Text(49, 14, 29), "COMMON STOCK PRICE      **.**");
}

}  // namespace
