#!/usr/bin/env bash
# The real tutor in an 80 x 25 tmux window: the time value of money submenu,
# the loan amortization problem answered, both of its solution screens, back
# to the submenu with the bar on the loan; then the loan again, left with ESC
# at its first solution screen.
. "$(dirname "$0")/lib.sh"

start "'$BIN/talquiz'"
wait_for "MASTER  MENU"
keys A
wait_for "TIME VALUE OF MONEY SUBMENU"
keys G
wait_for "CALCULATE THE ANNUAL PAYMENT"
wait_for "ENTER YOUR SOLUTION HERE"
row 2 | grep -qF "LOAN AMORTIZATION" || fail "title"
row 4 | grep -qF "LOAN AMOUNT (PVA)....." || fail "amount label"
row 15 | grep -qF "(SEE PAGE 138 OF TEXTBOOK)" || fail "page line"
amount=$(row 4 | cut -c48-56 | tr -d ' ')
years=$(row 5 | cut -c48-56 | tr -d ' ')
rate=$(row 6 | cut -c48-56 | tr -d ' ')
[ -n "$amount" ] && [ -n "$years" ] && [ -n "$rate" ] || fail "no data values"

# PVIFA to 5 places, the payment with it and with the 3-place factor.
f5=$(awk -v r="$rate" -v n="$years" 'BEGIN { i = r / 100; x = 1 / i - 1 / (i * (1 + i) ^ n);
  printf "%.5f", int(x * 100000 + 0.5 + 1e-6) / 100000 }')
f3=$(round "$f5" 3)
payment=$(round "$(awk -v a="$amount" -v f="$f5" 'BEGIN { printf "%.10f", a / f }')" 2)
table=$(round "$(awk -v a="$amount" -v f="$f3" 'BEGIN { printf "%.10f", a / f }')" 2)

type_keys 1 0 0 Enter
wait_for "CALCULATOR SOLUTION..."
row 9 | grep -qF "YOUR ANSWER...........   100.00" || fail "answer line"
row 10 | grep -qE "CALCULATOR SOLUTION\.\.\. +$payment\$" || fail "solution $payment"
row 11 | grep -qE "3 PLACE TABLE SOLUTION +$table\$" || fail "table solution $table"
row 13 | grep -qF "DO YOU WANT TO SEE THE SOLUTION DETAIL?" || fail "detail question"

keys y
wait_for "COMPUTE THE AMORTIZATION TABLE FOR THIS LOAN."
row 1 | grep -qF "SOLUTION FOR" || fail "solution title"
row 12 | grep -qF "(P)resent (V)alue (I)nterest (F)actor of an (A)nnuity = $f5" || fail "factor line"
row 17 | grep -qF "Payment = ----------------- = --------- = $payment" || fail "payment line"
keys x
wait_for "LOAN AMORTIZATION SCHEDULE FOR"
row 4 | grep -qF "\$$amount.00; $rate%; $years-Year Repayment Period" || fail "schedule heading"
row $((9 + years)) | grep -qE "^ {11}$years +$payment +" || fail "last year line"
row $((11 + years)) | grep -qF "TOTALS" || fail "totals line"
row 25 | grep -qF "PRESS ANY KEY TO CONTINUE" || fail "key prompt"

keys x
wait_for "TIME VALUE OF MONEY SUBMENU"
row 13 | grep -qF "│ LOAN AMORTIZATION" || fail "submenu item row"
row_escapes 13 | grep -qE $'\e\\[[0-9;]+mLOAN AMORTIZATION' || fail "bar not on the loan"

# The loan again; ESC at the first solution screen skips the schedule.
keys Enter
wait_for "CALCULATE THE ANNUAL PAYMENT"
type_keys 5 Enter
wait_for "DO YOU WANT TO SEE THE SOLUTION DETAIL?"
keys Y
wait_for "COMPUTE THE AMORTIZATION TABLE FOR THIS LOAN."
keys Escape
wait_for "TIME VALUE OF MONEY SUBMENU"
screen | grep -qF "LOAN AMORTIZATION SCHEDULE FOR" && fail "schedule shown after ESC"
keys Escape
wait_for "MASTER  MENU"
keys Escape
wait_exit 0
