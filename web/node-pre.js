// The program under node: node 18 and later have a fetch() that the loader would use for the
// wasm file's path and fail on; without it the loader reads the file. The host's environment
// (STAIRCLASH_QUIET, HOME) is what getenv sees.
var fetch;
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () { Object.assign(ENV, process.env); });
