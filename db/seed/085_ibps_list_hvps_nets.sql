-- ibpsList rows of the HVPS and NETS message types.
-- One row per type the windows compose, the receipts answer with or the
-- stores keep. 报文类型号 is the full message identifier with its version.
-- 大小额类型 1 gives a message the large-value work date (大额工作日), any
-- other value the bulk one (NETS, the netting of the bulk payments, takes
-- 小额工作日: 2). 回执code is the receipt shown beside a stored message.
-- 执行权限 decides the search lists: types the bank sends in (and so the
-- simulator receives) are 1, or 2 when they also travel the other way; 0
-- marks the types only the simulator sends (the centre's notices and
-- replies), which appear among sent messages only. 小额循环字段 names the
-- element a batch message repeats once per pending entry.
insert into ibpsList (ibpstype, 报文类型号, ibpsname, 大小额类型, 回执code, 执行权限, 小额循环字段) values
  ('111', 'hvps.111.001.01', '客户发起汇兑业务报文', 1, '604', 2, null),
  ('112', 'hvps.112.001.01', '金融机构发起汇兑业务报文', 1, '604', 2, null),
  ('141', 'hvps.141.001.01', '即时转账报文', 1, '604', 2, null),
  ('142', 'hvps.142.001.01', '即时转账排队/撤销通知报文', 1, '', 0, null),
  ('143', 'hvps.143.001.01', 'PVP结算申请信息报文', 1, '900', 1, null),
  ('144', 'hvps.144.001.01', 'PVP结算应答信息报文', 1, '', 0, null),
  ('151', 'hvps.151.001.01', '申请清算银行汇票资金报文', 1, '900', 1, null),
  ('152', 'hvps.152.001.01', '银行汇票全额兑付通知报文', 1, '', 0, null),
  ('153', 'hvps.153.001.01', '银行汇票申请退回业务报文', 1, '900', 1, null),
  ('154', 'hvps.154.001.01', '取现回执报文', 1, '', 0, null),
  ('631', 'hvps.631.001.01', '多边轧差净额结算报文', 1, '', 0, null),
  ('633', 'hvps.633.001.01', '多边轧差净额结算借贷通知报文', 1, '990', 0, null),
  ('710', 'hvps.710.001.01', '大额业务对账申请报文', 1, '711', 1, null),
  ('711', 'hvps.711.001.01', '大额业务汇总核对报文', 1, '', 0, null),
  ('712', 'hvps.712.001.01', '大额业务明细核对申请报文', 1, '713', 1, null),
  ('713', 'hvps.713.001.01', '大额业务明细核对应答报文', 1, '', 0, ''),
  ('714', 'hvps.714.001.01', '大额业务下载申请报文', 1, '715', 1, null),
  ('715', 'hvps.715.001.01', '大额业务下载应答报文', 1, '', 0, null),
  ('716', 'hvps.716.001.01', '大额预对账报文', 1, '', 0, null),
  ('717', 'hvps.717.001.01', '资金拆借信息下载报文', 1, '', 0, null),
  ('351', 'nets.351.001.01', '净借记限额查询应答报文', 2, '', 0, null),
  ('355', 'nets.355.001.01', '净借记限额可用额度预警通知报文', 2, '', 0, null),
  ('356', 'nets.356.001.01', '净借记限额管理通知报文', 2, '', 0, null),
  ('405', 'nets.405.001.01', '轧差排队查询申请报文', 2, '406', 1, null),
  ('406', 'nets.406.001.01', '轧差排队查询应答报文', 2, '', 0, null);
