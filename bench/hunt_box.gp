\\ The hunt's yardstick in PARI/GP: the best 10 triples of the box a = 1, b in -999..999,
\\ c in -1000..1000, ranked like qimtara-cli hunt (run, then distinct primes, then a, b, c), with
\\ the same pruning of c: f(0) = c must be prime. Run with: gp -q hunt_box.gp
A = 1; B1 = -999; B2 = 999; C1 = -1000; C2 = 1000; K = 10;
runof(a, b, c) = my(n = 0); while (isprime(a*n^2 + b*n + c), n++); n;
distinctof(a, b, c, r) = #Set(vector(r, n, a*(n-1)^2 + b*(n-1) + c));
\\ Rows as [-run, -distinct, a, b, c]: vecsort's order is the ranking.
ranked(rows) = vecsort(rows)[1 .. min(K, #rows)];
best = []; T = 0;
{
  for (b = B1, B2,
    forprime (c = max(C1, 2), C2,
      r = runof(A, b, c);
      if (r >= T,
        best = concat(best, [[-r, -distinctof(A, b, c, r), A, b, c]]);
        if (#best > 4 * K, best = ranked(best); T = -best[K][1]))));
  best = ranked(best);
  for (i = 1, #best, printf("%d %d %d %d %d\n", best[i][3], best[i][4], best[i][5], -best[i][1], -best[i][2]));
}
quit
