# The final state hashes of the golden games, written by scripts/golden-hashes.
# short: score 0 level 1 ticks 1138
set(GOLDEN_HASH_short fcf3311f3b5a8f9e)
# bonus: score 9399 level 2 ticks 1730
set(GOLDEN_HASH_bonus 931b881efb36d305)
# highscore: score 400 level 1 ticks 1323
set(GOLDEN_HASH_highscore 83e5ed71aa0ff9b4)
# long: score 116103 level 6 ticks 4014
set(GOLDEN_HASH_long d5c26b6f3a556d84)
