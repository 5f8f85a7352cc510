// The page around the game: turns the URL's parameters into the program's options,
// fetches a host configuration named by ?host-config= (a file of this site only), and
// reports progress in #status and on the console (tests read both).
//   ?seed=N            the run's seed
//   ?autoplay=1        the bot plays; &levels=N stops after N levels
//   ?host-config=FILE  a host configuration file beside the page
'use strict';
(function () {
  var params = new URLSearchParams(location.search);
  var status = document.getElementById('status');
  var args = ['--size', '540x960'];
  var problem = null;
  var number = function (name) {
    var value = params.get(name);
    if (value === null) return null;
    if (!/^[0-9]{1,18}$/.test(value)) { problem = '?' + name + '= takes a whole number, not "' + value + '"'; return null; }
    return value;
  };
  var seed = number('seed');
  if (seed !== null) args.push('--seed', seed);
  if (params.get('autoplay') === '1') args.push('--autoplay', '--mute');
  var levels = number('levels');
  if (levels !== null) args.push('--levels', levels);
  var hostConfig = params.get('host-config');
  var hostConfigUrl = null;
  if (hostConfig !== null) {
    var url = new URL(hostConfig, location.href);
    if (url.origin !== location.origin) {
      problem = '?host-config= must name a file of this site, not ' + url.origin;
    } else {
      hostConfigUrl = url.href;
      args.push('--host-config', '/tmp/host-config.json');
    }
  }
  var show = function (text) { status.textContent = text; };
  var firstFrame = null;
  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: args,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.error(text); },
    setStatus: function (text) { if (text) show(text); },
    preRun: [],
    onRuntimeInitialized: function () { show(''); },
  };
  if (problem) {
    show(problem);
    console.error('lanesweep: ' + problem);
    window.Module.preRun.push(function () { throw new Error(problem); });
    return;
  }
  if (hostConfigUrl) {
    window.Module.preRun.push(function () {
      addRunDependency('host-config');
      fetch(hostConfigUrl).then(function (answer) {
        if (!answer.ok) throw new Error(hostConfigUrl + ': ' + answer.status);
        return answer.arrayBuffer();
      }).then(function (bytes) {
        FS.writeFile('/tmp/host-config.json', new Uint8Array(bytes));
        removeRunDependency('host-config');
      }).catch(function (error) {
        show('host configuration: ' + error.message);
        console.error('lanesweep: host configuration ' + error.message);
      });
    });
  }
  // The time from the page's start to the first frame the game draws.
  var watchFirstFrame = function () {
    if (firstFrame !== null) return;
    if (window.Module.calledRun && window.Module.lanesweepFrames > 0) {
      firstFrame = performance.now();
      console.log('lanesweep: first frame after ' + Math.round(firstFrame) + ' ms');
      return;
    }
    requestAnimationFrame(watchFirstFrame);
  };
  requestAnimationFrame(watchFirstFrame);
})();
