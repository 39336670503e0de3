# The benchmark's data files, for the scripts that source this file.
# make_file K COMPANION: a data file of 10 variables and 500 entries in K groups, values
# of one decimal with some ties, the companion file switched on or off.
make_file() {
  awk -v k="$1" -v companion="$2" 'BEGIN {
    srand(7);
    printf "\"Benchmark, %d groups\"\r\n10\r\n", k;
    for (v = 1; v <= 10; v++) printf "\"V%d\"\r\n", v;
    printf "%d\r\n", k;
    for (g = 1; g <= k; g++) printf "%d%s", int(500 / k) + (g <= 500 % k), g < k ? "," : "\r\n";
    printf "1\r\n%d\r\n", companion;
    for (j = 1; j <= 500; j++)
      for (v = 1; v <= 10; v++) printf "%.1f%s", 40 + 20 * rand() + j % k, v < 10 ? "," : "\r\n";
  }'
}
