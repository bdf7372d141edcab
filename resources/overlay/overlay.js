// Shows the counters the program pushes over its WebSocket and reconnects by itself when the
// program goes away and comes back.
(() => {
  'use strict';
  const token = new URLSearchParams(location.search).get('token');
  const query = token ? '?token=' + encodeURIComponent(token) : '';
  const NO_BONUS_RATIO = -1;
  const RATIO_NOT_USED = -9999;
  const NO_PAYOUT_RATIO = -1000;
  const $ = (id) => document.getElementById(id);
  let state = {};
  let retryMs = 500;

  const number = (v) => (typeof v === 'number' ? v.toLocaleString('ja-JP') : '0');
  const signed = (v) => (v > 0 ? '+' : '') + number(v);
  const ratio = (r) => (r === RATIO_NOT_USED ? '' : r === NO_BONUS_RATIO || !(r > 0) ? '1/---' : '1/' + r.toFixed(1));
  const payout = (r) => (r === NO_PAYOUT_RATIO || typeof r !== 'number' ? '---.-%' : r.toFixed(1) + '%');

  function setSign(element, value) {
    element.classList.toggle('plus', value > 0);
    element.classList.toggle('minus', value < 0);
  }

  function renderBonuses() {
    const counts = (state.BonusCount && state.BonusCount.BonusCount) || [];
    const captions = (state.Captions && state.Captions.CounterCaption) || [];
    const ratios = state.BonusRatios || [];
    const box = $('bonuses');
    box.replaceChildren();
    counts.forEach((count, i) => {
      const caption = captions[i] || '';
      if (!caption && !count) return; // an unused counter
      const row = document.createElement('div');
      row.className = 'item';
      const label = document.createElement('span');
      label.className = 'label';
      label.textContent = caption || 'ボーナス' + (i + 1);
      const value = document.createElement('span');
      value.className = 'value';
      value.textContent = number(count);
      const r = document.createElement('span');
      r.className = 'ratio';
      r.textContent = ratio(ratios[i]);
      row.append(label, value, r);
      box.append(row);
    });
  }

  function renderChart() {
    const chart = state.CoinChart || {};
    const games = (chart.Games || []).slice();
    const values = (chart.CoinDifference || []).slice();
    const last = state.GamesLogDataCount - 1;
    if (last > 0 && games[games.length - 1] !== last) { games.push(last); values.push(state.CoinDifference || 0); }
    games.unshift(0);
    values.unshift(0);
    const maxGame = Math.max(1, games[games.length - 1]);
    const top = Math.max(100, ...values.map(Math.abs));
    const y = (v) => (45 - (v / top) * 42).toFixed(1);
    $('line').setAttribute('points', games.map((g, i) => ((g / maxGame) * 320).toFixed(1) + ',' + y(values[i])).join(' '));
  }

  function render() {
    const games = state.GamesCount || {};
    const captions = state.Captions || {};
    const bonus = state.BonusCount || {};
    $('machine').textContent = state.MachineName || '';
    $('games-label').textContent = captions.AllStartGamesCaption || '総ゲーム数';
    $('now-label').textContent = captions.NowGames1stCaption || 'ゲーム数';
    $('games').textContent = number(games.Total_AllStartGames);
    $('now-games').textContent = number(games.NowGames_Games1st);
    const difference = state.CoinDifference || 0;
    $('difference').textContent = signed(difference);
    setSign($('difference'), difference);
    $('payout').textContent = payout(state.PayoutRatio);
    $('chain').textContent = number(bonus.NowBonusChainCount);
    $('best-chain').textContent = number(bonus.Result_BestBonusChainCount);
    renderBonuses();
    renderChart();
  }

  function setOnline(online) {
    $('panel').classList.toggle('offline', !online);
    $('link').textContent = online ? '● LIVE' : '接続待ち';
  }

  function connect() {
    const socket = new WebSocket((location.protocol === 'https:' ? 'wss://' : 'ws://') + location.host + '/ws' + query);
    socket.onmessage = (event) => {
      let message;
      try { message = JSON.parse(event.data); } catch (e) { return; }
      if (message.type === 'state') state = message.values || {};
      else if (message.type === 'changes') Object.assign(state, message.values || {});
      else return;
      retryMs = 500;
      setOnline(true);
      render();
    };
    socket.onclose = () => {
      setOnline(false);
      setTimeout(connect, retryMs);
      retryMs = Math.min(retryMs * 2, 5000);
    };
  }

  render();
  connect();
})();
