#!/usr/bin/env python3
# Writes src/store/EraRows.cpp from a league-averages CSV (season, league, then the
# twelve figures in the era file's column order). Rerun with:
#   python3 tools/make_era_rows.py league_averages.csv > src/store/EraRows.cpp
# The five rows in PRINTED are the table's reference rows and override the CSV.
import csv
import sys

PRINTED = {
    (1932, "NFL"): "12,3.3,405,35.6,9.4,14.1,131,0,9.3,22.5,0,0",
    (1960, "AFL"): "14,3.2,424,48.5,5.9,13.6,462,8.7,8.9,23.2,37.9,0.44",
    (1982, "NFL"): "9,3.8,277,56.4,4.4,12.4,283,9.9,8.1,20.1,40.6,0.69",
    (1987, "NFL"): "12,3.9,471,54.8,4,12.7,482,8.7,8.8,19.4,39.2,0.71",
    (2017, "NFL"): "16,4.08,430,62.1,2.5,11.3,547,6.4,8.2,21.6,45.6,0.84",
}
COUNT_COLUMNS = {0, 2, 6}  # games, rush attempts, pass attempts are whole numbers


def figure(text, column):
    text = text.strip()
    if not text:
        return "0"
    if column in COUNT_COLUMNS:
        return str(int(text))
    value = float(text)
    return str(int(value)) if value == int(value) else repr(value)


def main(path):
    with open(path, newline="") as f:
        rows = list(csv.reader(f))[1:]
    # Within a season the second league's row comes before the NFL row.
    rows.sort(key=lambda r: (int(r[0]), r[1] == "NFL"))
    print('#include "store/EraTable.h"\n')
    print("namespace fb {\n")
    print("// Season, league, then the twelve figures in the era file's column order.")
    print("const std::array<EraRow, kBuiltInEraRowCount> kBuiltInEraRows = {{")
    for r in rows:
        season, league = int(r[0]), r[1]
        printed = PRINTED.get((season, league))
        cells = printed.split(",") if printed else r[2:]
        figures = ", ".join(figure(c, i) for i, c in enumerate(cells))
        print(f'    {{{season}, "{league}", {figures}}},')
    print("}};\n")
    print("}  // namespace fb")


if __name__ == "__main__":
    main(sys.argv[1])
