# The final state hashes of the golden games, written by scripts/golden-hashes.
# short: score 0 level 1 ticks 1138
set(GOLDEN_HASH_short e65986b6e79f929f)
# bonus: score 9399 level 2 ticks 1730
set(GOLDEN_HASH_bonus 9762cd2097dc5d17)
# highscore: score 400 level 1 ticks 1323
set(GOLDEN_HASH_highscore 6ad85f62d00ae360)
# long: score 128149 level 6 ticks 3233
set(GOLDEN_HASH_long 91359be2e88f8d0f)
