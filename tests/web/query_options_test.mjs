// The page's address parser (web/query_options.js), a table: what each address runs, and
// that no value can become an option of its own (?autopilot=--dev gave "--autopilot --dev",
// and ?autopilot=--profile&report moved the profile to a file named "--report").
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const optionsFromQuery = require('../../web/query_options.js');

const cases = [
  ['?autopilot', ['--autopilot'], 0],
  ['?autopilot&quality=2', ['--autopilot', '--quality', '2'], 0],
  ['?scene=4&seconds=12.5&frames=600', ['--scene', '4', '--seconds', '12.5', '--frames', '600'], 0],
  ['?scene=Level_City_FreeMode', ['--scene', 'Level_City_FreeMode'], 0],
  ['?autopilot=--dev', ['--autopilot'], 1],
  ['?autopilot=--profile&report', ['--autopilot', '--report'], 1],
  ['?dev', [], 1],
  ['?profile=/tmp/elsewhere', [], 1],
  ['?script=run.txt', [], 1],
  ['?scene=--dev', [], 1],
  ['?quality=-1', [], 1],
  ['?quality=9', [], 1],
  ['?seconds=1e9', [], 1],
  ['?frames=--report', [], 1],
  ['?scene=../../etc/passwd', [], 1],
  ['?report=yes&headless', ['--report', '--headless'], 1],
];

let failures = 0;
for (const [search, args, refused] of cases) {
  const got = optionsFromQuery(search);
  const same = JSON.stringify(got.args) === JSON.stringify(args) && got.refused.length === refused;
  if (!same) {
    failures++;
    console.log(`FAIL ${search}: ${JSON.stringify(got)}, expected ${JSON.stringify(args)} with ${refused} refused`);
  }
  // Every word that is not an option name is a value, and no value starts with "-".
  const names = new Set(['--autopilot', '--headless', '--report', '--frame-stats', '--scene', '--seconds', '--frames', '--quality']);
  if (got.args.some((a) => !names.has(a) && a.startsWith('-'))) {
    failures++;
    console.log(`FAIL ${search}: a value that reads as an option`);
  }
}
console.log(`page address parser: ${cases.length} cases, ${failures} failures`);
process.exit(failures ? 1 : 0);
