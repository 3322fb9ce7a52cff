# The final state hashes of the golden games, written by scripts/golden-hashes.
# short: score 0 level 1 ticks 1625
set(GOLDEN_HASH_short 1868d8378fe3f246)
# bonus: score 10233 level 2 ticks 1866
set(GOLDEN_HASH_bonus 3002ea56e6328ddc)
# highscore: score 500 level 1 ticks 1264
set(GOLDEN_HASH_highscore c1c23db341b63e49)
# long: score 130174 level 6 ticks 2916
set(GOLDEN_HASH_long bd8b68085217dfed)
