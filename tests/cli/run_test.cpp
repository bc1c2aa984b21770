// qimtara-cli run: the five columns and the notes box, one box with --box, and the exit statuses.
#include "cli_process.h"

using namespace qimtara::cli_test;

namespace {

// The eleven summary lines, as the notes box receives them.
QByteArray summary(const char* n, const char* k, const char* sk, const char* p, const char* sp, const char* m,
                   int longest, int primes, const char* rate)
{
    return QByteArray(" n = ") + n + " قيمة\n k = " + k + " قيمة\n رمز k = " + sk + "\n P = " + p
        + " قيمة\n رمز p = " + sp + "\n m = " + m + " قيمة\n" + QByteArray(35, '-')
        + "\n أكبر عدد للأعداد الأولية المتتالية = " + QByteArray::number(longest)
        + "\nعدد الأعداد الأولية = " + QByteArray::number(primes) + "\nنسبة الأعداد الأولية = " + rate + "%\n"
        + QByteArray(35, '=') + '\n';
}

// What the window's error label stands for, as run words it: the function's text and the code.
QByteArray refused(const QByteArray& text, const char* code)
{
    return "qimtara-cli run: the evaluator refused the function's text '" + text + "' (code " + code + ")\n";
}

// n 0..2 with p taken away: -41, -39, -35 are negative, so never prime.
const QStringList kMinusP = {"run", "--m", "2", "--sp", "-", "--box"};

// n 46339..46341 of n(n+1)+41: 2147349301 (= 47 × 45688283) and 2147441981 (= 313 × 6860837) are
// composite; 2147534663 is beyond 2147483647, so its value text fails the integer conversion.
const QStringList kPastInt32 = {"run", "--n", "46339", "--m", "46341"};

// n 9..12 of n*(n^300)*0+41: 11^300 is beyond the range of a double, so n = 11 raises the overflow.
const QStringList kOverflowAt11 = {"run", "--n", "9", "--m", "12", "--sk", "^", "--k", "300", "--sp", "*0+"};

} // namespace

// clang-format off
INSTANTIATE_TEST_SUITE_P(Run, CliTable,
    testing::Values(
        // 41, 43, 47, 53 are all prime; the rate is over the 4 values handled.
        CliCase { "ColumnsThenNotes", { "run", "--m", "3" },
            "0*(0+1)+41\t41\t41\t0\t41\n1*(1+1)+41\t43\t43\t1\t2\n2*(2+1)+41\t47\t47\t2\t4\n"
            "3*(3+1)+41\t53\t53\t3\t6\n\n"
                + summary("0", "1", "+", "41", "+", "3", 4, 4, "100"),
            "" },
        CliCase { "TextsAsTyped", { "run", "--n", "  2", "--m", "+2", "--sk", "", "--k", "$A" },
            "2*(210)+41\t461\t461\t2\t461\n\n" + summary("  2", "$A", "", "41", "+", "+2", 1, 1, "100"), "" },
        CliCase { "EmptyRange", { "run", "--n", "5", "--m", "4" },
            "\n" + summary("5", "1", "+", "41", "+", "4", 0, 0, "0"), "" },
        CliCase { "NegativeStart", { "run", "--n", "-3", "--m", "-3", "--sk", "-", "--box", "ListBoxBin" },
            "-3*(-3-1)+41\n", "" },
        CliCase { "ListBoxBin", kMinusP + QStringList { "ListBoxBin" },
            "0*(0+1)-41\n1*(1+1)-41\n2*(2+1)-41\n", "" },
        CliCase { "MemoVal", kMinusP + QStringList { "MemoVal" }, "-41\n-39\n-35\n", "" },
        CliCase { "MemoPrime", kMinusP + QStringList { "MemoPrime" }, "...\n...\n...\n", "" },
        CliCase { "MemoIndicePrime", { "run", "--m", "2", "--box", "MemoIndicePrime" }, "0\n1\n2\n", "" },
        CliCase { "MemoDistance", { "run", "--m", "2", "--box", "MemoDistance" }, "41\n2\n4\n", "" },
        CliCase { "MemoLog", kMinusP + QStringList { "MemoLog" },
            summary("0", "1", "+", "41", "-", "2", 0, 0, "0"), "" },
        CliCase { "EditExpression", kMinusP + QStringList { "editExpression" }, "2*(2+1)-41\n", "" },
        CliCase { "EditValExp", kMinusP + QStringList { "editValExp" }, "-35\n", "" },
        CliCase { "UnknownBox", { "run", "--box", "MemoHelp" }, "", kAnyMessage, 2 },
        CliCase { "StrayArgument", { "run", "5" }, "", kAnyMessage, 2 },
        // Failures: the lines written before them are printed, then the status.
        CliCase { "EditNotInteger", { "run", "--m", "1 " }, "\n",
            "qimtara-cli: '1 ' is not a valid integer\n", 1 },
        CliCase { "ValuePastInt32", kPastInt32,
            "46339*(46339+1)+41\t2147349301\t...\t...\t...\n46340*(46340+1)+41\t2147441981\t...\t...\t...\n"
            "46341*(46341+1)+41\t2147534663\t\t\t\n\n",
            "qimtara-cli: '2147534663' is not a valid integer\n", 1 },
        CliCase { "ValuePastInt32PrimeColumn", kPastInt32 + QStringList { "--box", "MemoPrime" },
            "...\n...\n", "qimtara-cli: '2147534663' is not a valid integer\n", 1 },
        CliCase { "RaisedInEvaluation", kOverflowAt11,
            "9*(9^300)*0+41\t41\t41\t9\t41\n10*(10^300)*0+41\t41\t41\t10\t0\n\n",
            "qimtara-cli: floating-point overflow\n", 1 },
        CliCase { "RaisedInEvaluationNotes", kOverflowAt11 + QStringList { "--box", "MemoLog" }, "",
            "qimtara-cli: floating-point overflow\n", 1 },
        CliCase { "EvaluatorCode", { "run", "--sk", "x" }, "\n", refused("0*(0x1)+41", "2, unknown name"), 3 },
        CliCase { "EvaluatorCodeExpression", { "run", "--sk", "x", "--box", "editExpression" },
            "0*(0x1)+41\n", refused("0*(0x1)+41", "2, unknown name"), 3 },
        CliCase { "EvaluatorCodeMalformed", { "run", "--sp", "%" }, "\n", refused("0*(0+1)%41", "3, malformed"), 3 }),
    caseName);
// clang-format on

// The same runs for scripts: the rows of the text form above, as CSV (one table: the rows alone, the
// summary being in the text and JSON forms) and as one JSON object. n(n+1)+1 for n = 0..2 gives 1, 3, 7: two
// primes of three.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Formats, CliTable,
    testing::Values(
        CliCase { "CsvRowsOnly", { "run", "--m", "3", "--format", "csv" },
            "n,expression,value,prime,distance\n0,0*(0+1)+41,41,yes,41\n1,1*(1+1)+41,43,yes,2\n"
            "2,2*(2+1)+41,47,yes,4\n3,3*(3+1)+41,53,yes,6\n",
            "" },
        CliCase { "CsvNotPrime", kMinusP.mid(0, 5) + QStringList { "--format", "csv" },
            "n,expression,value,prime,distance\n0,0*(0+1)-41,-41,no,\n1,1*(1+1)-41,-39,no,\n"
            "2,2*(2+1)-41,-35,no,\n",
            "" },
        CliCase { "CsvWithCommaSeparator",
            { "run", "--m", "2", "--p", "1", "--format", "csv", "--decimal-separator", "," },
            "n,expression,value,prime,distance\n0,0*(0+1)+1,1,no,\n1,1*(1+1)+1,3,yes,3\n2,2*(2+1)+1,7,yes,4\n",
            "" },
        CliCase { "CsvFailureKeepsTheRowsBeforeIt", kPastInt32 + QStringList { "--format", "csv" },
            "n,expression,value,prime,distance\n46339,46339*(46339+1)+41,2147349301,no,\n"
            "46340,46340*(46340+1)+41,2147441981,no,\n46341,46341*(46341+1)+41,2147534663,,\n",
            "qimtara-cli: '2147534663' is not a valid integer\n", 1 },
        CliCase { "JsonObject", { "run", "--m", "2", "--p", "1", "--format", "json", "--decimal-separator", "," },
            "{\"inputs\": {\"n\": \"0\", \"k\": \"1\", \"p\": \"1\", \"m\": \"2\", \"sk\": \"+\", \"sp\": \"+\"},\n"
            "\"rows\": [\n"
            "{\"n\": 0, \"expression\": \"0*(0+1)+1\", \"value\": 1, \"prime\": false, \"distance\": null},\n"
            "{\"n\": 1, \"expression\": \"1*(1+1)+1\", \"value\": 3, \"prime\": true, \"distance\": 3},\n"
            "{\"n\": 2, \"expression\": \"2*(2+1)+1\", \"value\": 7, \"prime\": true, \"distance\": 4}\n"
            "],\n\"summary\": {\"longest_run\": 2, \"primes\": 2, \"rate\": 66.6666666666667}}\n",
            "" },
        CliCase { "JsonNotPrime", { "run", "--n", "46340", "--m", "46340", "--format", "json" },
            "{\"inputs\": {\"n\": \"46340\", \"k\": \"1\", \"p\": \"41\", \"m\": \"46340\", \"sk\": \"+\", \"sp\": \"+\"},\n"
            "\"rows\": [\n"
            "{\"n\": 46340, \"expression\": \"46340*(46340+1)+41\", \"value\": 2147441981, \"prime\": false, "
            "\"distance\": null}\n],\n\"summary\": {\"longest_run\": 0, \"primes\": 0, \"rate\": 0}}\n",
            "" },
        CliCase { "JsonPartialRow", { "run", "--n", "46341", "--m", "46341", "--format", "json" },
            "{\"inputs\": {\"n\": \"46341\", \"k\": \"1\", \"p\": \"41\", \"m\": \"46341\", \"sk\": \"+\", \"sp\": \"+\"},\n"
            "\"rows\": [\n"
            "{\"n\": 46341, \"expression\": \"46341*(46341+1)+41\", \"value\": 2147534663, \"prime\": null, "
            "\"distance\": null}\n],\n\"summary\": null}\n",
            "qimtara-cli: '2147534663' is not a valid integer\n", 1 },
        // The texts as typed reach JSON escaped; the evaluator refuses them, so there are no rows.
        CliCase { "JsonEscapesTexts", { "run", "--sk", "\"\\\t", "--format", "json" },
            "{\"inputs\": {\"n\": \"0\", \"k\": \"1\", \"p\": \"41\", \"m\": \"100\", \"sk\": \"\\\"\\\\\\u0009\", "
            "\"sp\": \"+\"},\n\"rows\": [\n],\n\"summary\": null}\n",
            refused("0*(0\"\\\t1)+41", "3, malformed"), 3 },
        CliCase { "UnknownFormat", { "run", "--format", "xml" }, "", kAnyMessage, 2 },
        CliCase { "BoxIsText", { "run", "--format", "csv", "--box", "MemoVal" }, "", kAnyMessage, 2 }),
    caseName);
// clang-format on

// The initial edits: 101 values, 87 of them prime, 1681 = 41² the first composite; 10141 (n = 100)
// and 9941 (n = 99) are both prime, 200 apart; the rate is 87 of 101 values (counted with a plain
// trial division in Python).
// clang-format off
INSTANTIATE_TEST_SUITE_P(Run, ListingTable,
    testing::Values(
        ListingCase { "InitialEdits", { "run" }, 101 + 1 + 11,
            { { 0, "0*(0+1)+41\t41\t41\t0\t41" }, { 40, "40*(40+1)+41\t1681\t...\t...\t..." },
                { 100, "100*(100+1)+41\t10141\t10141\t100\t200" }, { 101, "" },
                { -4, " أكبر عدد للأعداد الأولية المتتالية = 40" }, { -3, "عدد الأعداد الأولية = 87" },
                { -2, "نسبة الأعداد الأولية = 86.1386138613861%" } } },
        ListingCase { "CommaSeparator", { "run", "--decimal-separator", ",", "--box", "MemoLog" }, 11,
            { { -2, "نسبة الأعداد الأولية = 86,1386138613861%" } } }),
    listingName);
// clang-format on
