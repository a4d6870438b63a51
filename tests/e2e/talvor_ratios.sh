#!/usr/bin/env bash
# The real calculator in an 80 x 25 tmux window: Financial Ratios, All
# Ratios, one set of statement figures typed on the three input pages, the
# four result pages turned at "more" (an arrow key at the last one), the
# report printed, and its lines found in LPT1.TXT of the working directory.
. "$(dirname "$0")/lib.sh"

[ -x "$BIN/talvor" ] || fail "no talvor in $BIN"

# Screen columns `from`-`to` of row N of the settled screen.
cells() { row "$1" | cut -c"$2"-"$3"; }
# Expects the text at work-window position (x, y): screen column x+6, row y+6.
expect_at() {
  local x=$1 y=$2 text=$3 got
  got=$(cells $((y + 6)) $((x + 6)) $((x + 6 + ${#text} - 1)))
  [ "$got" = "$text" ] || fail "at ($x,$y): wanted '$text', saw '$got'"
}
# A value as the form writes it: 2 places, right-aligned in 10 columns.
value() { printf '%10s' "$(round "$(awk "BEGIN { printf \"%.10f\", $1 }")" 2)"; }

# The figures: sales 1000, cost of goods 600, credit purchases 400, lease 20,
# operating expense 200, interest 50, tax 40 %, preferred dividends 10;
# receivables 150, inventories 100, current assets 500, net fixed assets 800,
# total assets 2000; payables 120, current liabilities 250, principal 30,
# long-term debt 300, total liabilities 1200, 40 shares, price 25.
op="(1000 - 600 - 200)"
npat="(($op - 50) * (1 - 40 / 100))"
equity="(2000 - 1200)"
eps="(($npat - 10) / 40)"

start_calculator
type_keys Down Down Enter
wait_for "Individual Ratios"
type_keys Enter
wait_for "Annual sales:"
expect_at 28 2 "Ratio Analysis"
expect_at 10 3 "All Ratios"
expect_at 47 3 "Pages 260-283"
type_keys 1 0 0 0 Enter 6 0 0 Enter 4 0 0 Enter 2 0 Enter 2 0 0 Enter 5 0 Enter 4 0 Enter 1 0 Enter
wait_for "CONTINUE       re-enter values"
expect_at 44 4 '$   1000.00'
expect_at 45 16 "     40.00 %"
type_keys Enter
wait_for "Accounts receivable:"
# Several figures on one line fill several fields.
type_keys 1 5 0 Space 1 0 0 Space 5 0 0 Space 8 0 0 Space 2 0 0 0 Enter
wait_for "CONTINUE       re-enter values"
expect_at 44 16 '$   2000.00'
type_keys Enter
wait_for "Accounts payable:"
type_keys 1 2 0 Enter 2 5 0 Enter 3 0 Enter 3 0 0 Enter 1 2 0 0 Enter 4 0 . 7 Enter 2 5 Enter
wait_for "CONTINUE       re-enter values"
expect_at 12 10 "Principal payment:"
expect_at 12 14 "Total Liabilities:"
expect_at 45 16 "     40"
type_keys Enter

wait_for "Measures of Liquidity"
expect_at 15 8 "Net working capital:"
expect_at 44 8 "\$$(value "500 - 250")"
expect_at 44 10 " $(value "500 / 250")"
expect_at 44 12 " $(value "(500 - 100) / 250")"
expect_at 60 19 "more"
type_keys Space
wait_for "Measures of Activity"
expect_at 45 8 "$(value "600 / 100") X"
expect_at 45 10 "$(value "150 / (1000 / 360)") days"
expect_at 45 12 "$(value "120 / (400 / 360)") days"
expect_at 45 14 "$(value "1000 / 800") X"
expect_at 45 16 "$(value "1000 / 2000") X"
type_keys x
wait_for "Measures of Debt"
expect_at 45 8 "$(value "1200 / 2000 * 100") %"
expect_at 45 10 "$(value "300 / $equity * 100") %"
expect_at 45 12 "$(value "$op / 50")"
expect_at 45 14 "$(value "($op + 20) / (50 + 20 + (30 + 10) / (1 - 40 / 100))")"
# An arrow key at "more" turns to the last page; its second byte reaches
# the print choice, which it leaves on MENU.
type_keys Right
wait_for "Pages 260-282"
expect_at 45 8 "$(value "(1000 - 600) / 1000 * 100") %"
expect_at 45 9 "$(value "$op / 1000 * 100") %"
expect_at 45 10 "$(value "$npat / 1000 * 100") %"
expect_at 45 11 "$(value "$npat / 2000 * 100") %"
expect_at 45 12 "$(value "$npat / $equity * 100") %"
expect_at 44 13 "\$$(value "$eps")"
expect_at 45 14 "$(value "25 / $eps")"
wait_for "MENU       print"
type_keys Right
wait_for "menu       PRINT"
type_keys Enter
wait_for "Individual Ratios"
wait_gone "Pages 260-282"
[ -f "$WORK/LPT1.TXT" ] || fail "no LPT1.TXT in the working directory"
type_keys Escape
wait_for "ESC to exit program."
type_keys Escape
wait_exit 0

report="$WORK/LPT1.TXT"
has() { grep -qxF -- "$1" "$report" || fail "no report line: '$1'"; }
has "                          The Talvor Disk - version 6.0"
has "                                  All Ratios"
has "          Chapter 7                                       Pages 260-282"
has '                Annual sales:                  $   1000.00'
has '                Tax rate:                            40.00 %'
has '                Principal payments:            $     30.00'
has '                Total liabilities:             $   1200.00'
has '                No. common shares outstanding:       40'
has "                Operating profit:              \$$(value "$op")"
has "                Net profit after tax:          \$$(value "$npat")"
has "                Stockholders' equity:          \$$(value "$equity")"
has "                Earnings available (Common):   \$$(value "$npat - 10")"
has "          Liquidity  Ratios                               Pages 260-262"
has "                 Net working capital:          \$$(value "500 - 250")"
has "                 Average collection period:     $(value "150 / (1000 / 360)") days"
has "          Debt Ratios                                     Pages 267-272"
has "                  Fixed payment coverage ratio:  $(value "($op + 20) / (50 + 20 + (30 + 10) / (1 - 40 / 100))")"
has "          Profitability Ratios                            Pages 272-276"
has "                  Earnings per share (EPS):     \$$(value "$eps")"
has "                  Price/earnings ratio (P/E):    $(value "25 / $eps")"
[ "$(grep -c 'All Ratios' "$report")" = 1 ] || fail "the report was printed more than once"
[ "$(wc -l < "$report")" = 121 ] || fail "the report has $(wc -l < "$report") lines"
echo "ok"
